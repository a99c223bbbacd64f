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

void RozwinZnaczniki(QString& t, bool zachowajLinie, bool faktura)
{
    zamien(t, QStringLiteral("<hr>") + kCRLF, QStringLiteral("<hr>"));                       // 1
    if (!zachowajLinie) zamien(t, QStringLiteral("<hr>"), QStringLiteral("<hr>") + kCRLF);     // 2
    zamien(t, QStringLiteral("<br>_"), QStringLiteral("<br>") + kTrzySpacje);                 // 3
    zamien(t, QStringLiteral("<hr>_"), QStringLiteral("<hr>") + kTrzySpacje);                 // 4
    zamien(t, kCRLF + QStringLiteral("."), QStringLiteral("<br>") + kTrzySpacje);             // 5
    zamien(t, QStringLiteral("<br>."), QStringLiteral("<br>") + kTrzySpacje);                 // 6
    zamien(t, QStringLiteral("<hr>."), QStringLiteral("<hr>") + kTrzySpacje);                 // 7
    zamien(t, QStringLiteral("<center>"), QStringLiteral("<p align=\"alCenter\">"));          // 8
    zamien(t, QStringLiteral("<right>"), QStringLiteral("<p align=\"alRight\">"));            // 9
    zamien(t, QStringLiteral("<left>"), QStringLiteral("<p align=\"alLeft\">"));              // 10
    zamien(t, QStringLiteral("<lefthalf>"), QStringLiteral("<half>"));                        // 11
    zamien(t, QStringLiteral("<half>"), kCRLF + QStringLiteral("<half>") + kCRLF);            // 12
    zamien(t, QStringLiteral("<righthalf>"), QStringLiteral("|"));                            // 13
    zamien(t, QStringLiteral("</half>"), kCRLF + QStringLiteral("</half>") + kCRLF);          // 14
    zamien(t, QStringLiteral("<newpage>"), kCRLF + QStringLiteral("<newpage>") + kCRLF);      // 15
    zamien(t, QStringLiteral("<halfpage>"), kCRLF + QStringLiteral("<halfpage>") + kCRLF);    // 16
    if (faktura) {                                                                           // 17
        zamien(t, QStringLiteral("<opisfont>"), QStringLiteral("<fakturaopisfont>"));
        zamien(t, QStringLiteral("<textfont>"), QStringLiteral("<fakturatextfont>"));
        zamien(t, QStringLiteral("<titlefont>"), QStringLiteral("<fakturatitlefont>"));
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
    for (const auto& s : kSloty) {                                                           // 18
        const QString z = QString::fromLatin1(s.znacznik);
        if (t.contains(z, Qt::CaseInsensitive)) zamien(t, z, ZnacznikCzcionki(CzcionkaSlotu(s.slot).font));
    }
    if (zachowajLinie) zamien(t, kCRLF, QStringLiteral("<br>"));                             // 19
}

void PrzeliczWciecia(QString& t, int dpi, int lewa, int prawa)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i) != QLatin1Char('<')) continue;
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
