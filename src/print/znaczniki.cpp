#include "print/znaczniki.h"

#include "persistence/zaokraglenie.h"
#include "print/czcionki.h"

namespace qor {
namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kTrzySpacje = QStringLiteral("   ");

void zamien(QString& t, const QString& co, const QString& na) { t.replace(co, na, Qt::CaseInsensitive); }


bool liczbaCalkowita(const QString& t, long long& n)
{
    bool ok = false;
    n = t.trimmed().toLongLong(&ok);
    if (!ok) n = 0;
    return ok;
}

} // namespace

// The names of the tags a text holds ("hr", "/half", ...: what follows "<" up to ">" or a space,
// case-folded as the case-insensitive search compares them). A step of the expansion whose tag the
// text does not hold would find nothing; skipping it saves a search through the whole text.
class NazwyZnacznikow {
public:
    explicit NazwyZnacznikow(const QString& t)
    {
        const QStringView v(t);
        for (qsizetype i = v.indexOf(QLatin1Char('<')); i >= 0; i = v.indexOf(QLatin1Char('<'), i + 1)) {
            qsizetype k = i + 1;
            while (k < v.size() && k - i <= kNajdluzsza && v[k] != QLatin1Char('>') && v[k] != QLatin1Char('<') && !v[k].isSpace()) ++k;
            if (k - i - 1 > kNajdluzsza) continue; // longer than any tag of the expansion
            const QString n = v.mid(i + 1, k - i - 1).toString().toCaseFolded();
            if (!nazwy_.contains(n)) nazwy_.append(n);
        }
    }
    bool ma(const char* nazwa) const { return nazwy_.contains(QLatin1String(nazwa)); }
    bool ma(QStringView nazwa) const { return nazwy_.contains(nazwa); }
    void dodaj(const char* nazwa)
    {
        if (!ma(nazwa)) nazwy_.append(QLatin1String(nazwa));
    }

private:
    static constexpr qsizetype kNajdluzsza = 20; // "fakturatitlefont" and the rest are shorter
    QStringList nazwy_;
};

void RozwinZnaczniki(QString& t, bool zachowajLinie, bool faktura)
{
    NazwyZnacznikow z(t);
    // Step 5 looks for a line end before a dot: there from the start, or made by step 2.
    bool koniecLiniiKropka = t.contains(kCRLF + QStringLiteral("."));
    if (z.ma("hr")) {
        zamien(t, QStringLiteral("<hr>") + kCRLF, QStringLiteral("<hr>")); // 1
        if (!zachowajLinie) {                                              // 2
            zamien(t, QStringLiteral("<hr>"), QStringLiteral("<hr>") + kCRLF);
            koniecLiniiKropka = true;
        }
    }
    if (z.ma("br")) zamien(t, QStringLiteral("<br>_"), QStringLiteral("<br>") + kTrzySpacje); // 3
    if (z.ma("hr")) zamien(t, QStringLiteral("<hr>_"), QStringLiteral("<hr>") + kTrzySpacje); // 4
    if (koniecLiniiKropka) {                                                                  // 5
        zamien(t, kCRLF + QStringLiteral("."), QStringLiteral("<br>") + kTrzySpacje);
        z.dodaj("br");
    }
    if (z.ma("br")) zamien(t, QStringLiteral("<br>."), QStringLiteral("<br>") + kTrzySpacje);            // 6
    if (z.ma("hr")) zamien(t, QStringLiteral("<hr>."), QStringLiteral("<hr>") + kTrzySpacje);            // 7
    if (z.ma("center")) zamien(t, QStringLiteral("<center>"), QStringLiteral("<p align=\"alCenter\">")); // 8
    if (z.ma("right")) zamien(t, QStringLiteral("<right>"), QStringLiteral("<p align=\"alRight\">"));    // 9
    if (z.ma("left")) zamien(t, QStringLiteral("<left>"), QStringLiteral("<p align=\"alLeft\">"));       // 10
    if (z.ma("lefthalf")) {                                                                              // 11
        zamien(t, QStringLiteral("<lefthalf>"), QStringLiteral("<half>"));
        z.dodaj("half");
    }
    if (z.ma("half")) zamien(t, QStringLiteral("<half>"), kCRLF + QStringLiteral("<half>") + kCRLF);          // 12
    if (z.ma("righthalf")) zamien(t, QStringLiteral("<righthalf>"), QStringLiteral("|"));                     // 13
    if (z.ma("/half")) zamien(t, QStringLiteral("</half>"), kCRLF + QStringLiteral("</half>") + kCRLF);       // 14
    if (z.ma("newpage")) zamien(t, QStringLiteral("<newpage>"), kCRLF + QStringLiteral("<newpage>") + kCRLF); // 15
    if (z.ma("halfpage"))                                                                                     // 16
        zamien(t, QStringLiteral("<halfpage>"), kCRLF + QStringLiteral("<halfpage>") + kCRLF);
    if (faktura) { // 17
        const std::pair<const char*, const char*> zamiany[] = {
            {"opisfont", "fakturaopisfont"}, {"textfont", "fakturatextfont"}, {"titlefont", "fakturatitlefont"}};
        for (const auto& [co, na] : zamiany) {
            if (!z.ma(co)) continue;
            zamien(t, QLatin1Char('<') + QLatin1String(co) + QLatin1Char('>'), QLatin1Char('<') + QLatin1String(na) + QLatin1Char('>'));
            z.dodaj(na);
        }
    }
    static const struct {
        const char* znacznik;
        SlotCzcionki slot;
    } kSloty[] = {
        {"<opisfont>", SlotCzcionki::OpisFont},
        {"<textfont>", SlotCzcionki::TextFont},
        {"<titlefont>", SlotCzcionki::TitleFont},
        {"<kopertafont>", SlotCzcionki::KopertaFont},
        {"<okienkofont>", SlotCzcionki::OkienkoFont},
        {"<fakturaopisfont>", SlotCzcionki::FakturaOpisFont},
        {"<fakturafont>", SlotCzcionki::FakturaTextFont},
        {"<fakturatextfont>", SlotCzcionki::FakturaTextFont},
        {"<fakturatitlefont>", SlotCzcionki::FakturaTitleFont},
    };
    for (const auto& s : kSloty) { // 18
        const QString n = QString::fromLatin1(s.znacznik);
        if (!z.ma(QStringView(n).mid(1, n.size() - 2))) continue; // the name between "<" and ">"
        if (t.contains(n, Qt::CaseInsensitive)) zamien(t, n, ZnacznikCzcionki(CzcionkaSlotu(s.slot).font));
    }
    if (zachowajLinie) zamien(t, kCRLF, QStringLiteral("<br>")); // 19
}

void PrzeliczWciecia(QString& t, int dpi, int lewa, int prawa)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i) != QLatin1Char('<')) continue;
        // Only "<IND " and "<PROC" (in any case) are indentation tags: the rest are passed over
        // without copying them.
        if (i + 1 >= t.size()) break;
        const QChar nastepny = t.at(i + 1).toUpper();
        if (nastepny != QLatin1Char('I') && nastepny != QLatin1Char('P')) continue;
        const QString okno = t.mid(i, 25).toUpper();
        if (!okno.startsWith(QLatin1String("<IND ")) && !okno.startsWith(QLatin1String("<PROC"))) continue;
        const qsizetype koniec = okno.indexOf(QLatin1Char('>'));
        if (koniec < 0) continue; // longer than 25 characters: not an indentation tag
        const QString znacznik = t.mid(i, koniec + 1);
        const qsizetype q1 = znacznik.indexOf(QLatin1Char('"'));
        const qsizetype q2 = q1 < 0 ? -1 : znacznik.indexOf(QLatin1Char('"'), q1 + 1);
        const QString wartosc = q2 < 0 ? QString() : znacznik.mid(q1 + 1, q2 - q1 - 1);
        long long n = 0;
        double p;
        const qsizetype procent = wartosc.indexOf(QLatin1Char('%'));
        if (procent >= 0) {
            liczbaCalkowita(wartosc.left(procent), n);
            p = double(n) * double(prawa - lewa) / 100.0;
        } else {
            liczbaCalkowita(wartosc, n);
            p = double(n) * double(dpi) / 96.0;
        }
        if (n == 0) continue; // a value of 0 leaves the tag in place
        const QString nowy = QStringLiteral("<ind x=\"%1\">").arg(Zaokraglij(p));
        t.replace(i, koniec + 1, nowy);
        i += nowy.size() - 1;
    }
}

QString WyrownanieWierszy::wiersz(const QString& linia)
{
    // The alignment a line names is the last one of its paragraph tags (as the renderer reads it).
    qsizetype gdzie = -1;
    Wyrownanie nazwane = Wyrownanie::Brak;
    if (linia.contains(QLatin1String("<p"), Qt::CaseInsensitive)) {
        const std::pair<const char*, Wyrownanie> slowa[] = {
            {"\"alRight\"", Wyrownanie::Prawo}, {"\"alCenter\"", Wyrownanie::Srodek}, {"\"alLeft\"", Wyrownanie::Brak}};
        for (const auto& [slowo, w] : slowa) {
            const qsizetype i = linia.lastIndexOf(QLatin1String(slowo), -1, Qt::CaseInsensitive);
            if (i > gdzie) {
                gdzie = i;
                nazwane = w;
            }
        }
    }
    // A line that names an alignment takes it, and it is carried to the lines that name none
    // ("alLeft" carries nothing: left is where a line starts anyway).
    if (gdzie >= 0) {
        biezace_ = nazwane;
        return linia;
    }
    switch (biezace_) {
    case Wyrownanie::Prawo: return linia + QStringLiteral("<p align=\"alRight\">");
    case Wyrownanie::Srodek: return linia + QStringLiteral("<p align=\"alCenter\">");
    case Wyrownanie::Brak: break;
    }
    return linia;
}

} // namespace qor
