#include "persistence/slownie.h"

#include <cmath>
#include <cstdlib>

#include "persistence/blad.h"
#include "persistence/tekst.h"
#include "persistence/zegar.h"

namespace qor {
namespace {

const char16_t* const kKardynalne[20] = {u"zero",       u"jeden",      u"dwa",          u"trzy",        u"cztery",
                                         u"pięć",       u"sześć",      u"siedem",       u"osiem",       u"dziewięć",
                                         u"dziesięć",   u"jedenaście", u"dwanaście",    u"trzynaście",  u"czternaście",
                                         u"piętnaście", u"szesnaście", u"siedemnaście", u"osiemnaście", u"dziewiętnaście"};
const char16_t* const kDziesiatki[8] = {u"dwadzieścia ",   u"trzydzieści ",    u"czterdzieści ",  u"pięćdziesiąt ",
                                        u"sześćdziesiąt ", u"siedemdziesiąt ", u"osiemdziesiąt ", u"dziewięćdziesiąt "};
const char16_t* const kSetki[9] = {u"sto ",      u"dwieście ",  u"trzysta ",  u"czterysta ",  u"pięćset ",
                                   u"sześćset ", u"siedemset ", u"osiemset ", u"dziewięćset "};
const char16_t* const kPorzadkowe[20] = {u"zerowy",    u"pierwszy",  u"drugi",       u"trzeci",     u"czwarty",
                                         u"piąty",     u"szósty",    u"siódmy",      u"ósmy",       u"dziewiąty",
                                         u"dziesiąty", u"jedenasty", u"dwunasty",    u"trzynasty",  u"czternasty",
                                         u"piętnasty", u"szesnasty", u"siedemnasty", u"osiemnasty", u"dziewiętnasty"};
const char16_t* const kDziesiatkiPorzadkowe[8] = {u"dwudziesty ",     u"trzydziesty ",     u"czterdziesty ",   u"pięćdziesiąty ",
                                                  u"sześćdziesiąty ", u"siedemdziesiąty ", u"osiemdziesiąty ", u"dziewięćdziesiąty "};
const char16_t* const kSetkiPorzadkowe[9] = {u"setny ",      u"dwusetny ",    u"trzechsetny ", u"czterechsetny ", u"pięćsetny ",
                                             u"sześćsetny ", u"siedemsetny ", u"osiemsetny ",  u"dziewięćsetny "};
const char16_t* const kDniDopelniacz[7] = {u"niedzieli", u"poniedziałku", u"wtorku", u"środy", u"czwartku", u"piątku", u"soboty"};
const char16_t* const kMiesiaceDopelniacz[12] = {u"stycznia", u"lutego",   u"marca",    u"kwietnia",     u"maja",      u"czerwca",
                                                 u"lipca",    u"sierpnia", u"września", u"października", u"listopada", u"grudnia"};

// The program's own Polish calendar names (Sunday first for the days).
const char16_t* const kDni[7] = {u"niedziela", u"poniedziałek", u"wtorek", u"środa", u"czwartek", u"piątek", u"sobota"};
const char16_t* const kDniKrotko[7] = {u"niedz.", u"pon.", u"wt.", u"śr.", u"czw.", u"pt.", u"sob."};
const char16_t* const kMiesiace[12] = {u"styczeń", u"luty",     u"marzec",   u"kwiecień",    u"maj",      u"czerwiec",
                                       u"lipiec",  u"sierpień", u"wrzesień", u"październik", u"listopad", u"grudzień"};
const char16_t* const kMiesiaceKrotko[12] = {u"sty", u"lut", u"mar", u"kwi", u"maj", u"cze",
                                             u"lip", u"sie", u"wrz", u"paź", u"lis", u"gru"};

QString s(const char16_t* t) { return QString::fromUtf16(t); }

[[noreturn]] void bladZakresu() { throw Blad(QStringLiteral("Range check error")); }

QString dwieCyfry(int v, int cyfry) { return QString::number(v).rightJustified(cyfry, u'0'); }

int dzienTygodnia(const QDate& d) { return d.dayOfWeek() % 7; } // 0 = Sunday

// The date-time pattern language, with the program's own names and separators.
class Formater {
public:
    Formater(const QDate& data, const QTime& czas, QChar separatorDaty) : data_(data), czas_(czas), sepDaty_(separatorDaty)
    {
        data_.getDate(&rok_, &miesiac_, &dzien_);
    }

    QString operator()(QStringView wzor)
    {
        w_.clear();
        w_.reserve(wzor.size() + 16);
        ostatni_ = 0;
        if (wzor.isEmpty()) dolacz(u"C");
        else dolacz(wzor);
        return w_;
    }

private:
    void dolacz(QStringView wzor, int glebokosc = 0)
    {
        if (glebokosc > 2) return;
        const qsizetype n = wzor.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar start = wzor[i];
            char16_t znak = start.unicode();
            if (znak >= u'a' && znak <= u'z') znak = char16_t(znak - 32);
            if (znak >= u'A' && znak <= u'Z') {
                if (znak == u'M' && ostatni_ == u'H') znak = u'N';
                ostatni_ = znak;
            }
            qsizetype ile = 1;
            auto policz = [&] {
                while (i + ile < n && wzor[i + ile] == start) ++ile;
            };
            switch (znak) {
            case u'Y':
                policz();
                cyfry(ile <= 2 ? rok_ % 100 : rok_, ile <= 2 ? 2 : 4);
                break;
            case u'M':
                policz();
                if (ile <= 2) cyfry(miesiac_, int(ile));
                else if (ile == 3) w_ += s(kMiesiaceKrotko[miesiac_ - 1]);
                else w_ += s(kMiesiace[miesiac_ - 1]);
                break;
            case u'N':
                policz();
                cyfry(czas_.minute(), ile == 1 ? 1 : 2);
                break;
            case u'D':
                policz();
                if (ile <= 2) cyfry(dzien_, int(ile));
                else if (ile == 3) w_ += s(kDniKrotko[dzienTygodnia(data_)]);
                else if (ile == 4) w_ += s(kDni[dzienTygodnia(data_)]);
                else if (ile == 5) dolacz(u"dd/mm/yyyy", glebokosc + 1);
                else w_ += QString::number(dzien_) + u' ' + s(kMiesiaceDopelniacz[miesiac_ - 1]) + u' ' + dwieCyfry(rok_, 4);
                break;
            case u'H': {
                policz();
                int h = czas_.hour();
                if (dwunastogodzinny(wzor.mid(i + ile))) {
                    h %= 12;
                    if (h == 0) h = 12;
                }
                cyfry(h, ile == 1 ? 1 : 2);
                break;
            }
            case u'S':
                policz();
                cyfry(czas_.second(), ile == 1 ? 1 : 2);
                break;
            case u'Z':
                policz();
                cyfry(czas_.msec(), ile == 1 ? 1 : 3);
                break;
            case u'T':
                policz();
                dolacz(ile == 1 ? u"hh:nn" : u"hh:nn:ss", glebokosc + 1);
                break;
            case u'C':
                policz();
                dolacz(u"dd/mm/yyyy", glebokosc + 1);
                if (czas_.hour() || czas_.minute() || czas_.second()) {
                    w_ += u' ';
                    dolacz(u"hh:nn:ss", glebokosc + 1);
                }
                break;
            case u'A': {
                const QStringView reszta = wzor.mid(i);
                const bool po = czas_.hour() >= 12;
                if (reszta.startsWith(u"am/pm", Qt::CaseInsensitive)) {
                    // The case of the pattern's letters picks the case of the result.
                    const QStringView kawalek = reszta.mid(po ? 3 : 0, 2);
                    w_ += kawalek.toString();
                    ile = 5;
                } else if (reszta.startsWith(u"a/p", Qt::CaseInsensitive)) {
                    w_ += reszta.mid(po ? 2 : 0, 1).toString();
                    ile = 3;
                } else if (reszta.startsWith(u"ampm", Qt::CaseInsensitive)) {
                    w_ += po ? QStringLiteral("PM") : QStringLiteral("AM");
                    ile = 4;
                } else {
                    w_ += start;
                }
                break;
            }
            case u'/': w_ += sepDaty_; break;
            case u':': w_ += SeparatorCzasu(); break;
            case u'\'':
            case u'"': {
                qsizetype k = i + 1;
                while (k < n && wzor[k] != start) ++k;
                w_ += wzor.mid(i + 1, k - i - 1);
                ile = (k < n ? k + 1 : n) - i;
                break;
            }
            default: w_ += start; break;
            }
            i += ile;
        }
    }

    // The number with at least `ile` digits (zeros in front), as dwieCyfry gives it.
    void cyfry(int v, int ile)
    {
        if (v < 0) {
            w_ += dwieCyfry(v, ile);
            return;
        }
        char16_t bufor[12];
        int n = 0;
        do {
            bufor[n++] = char16_t(u'0' + v % 10);
            v /= 10;
        } while (v && n < 12);
        for (int k = n; k < ile; ++k) w_ += u'0';
        while (n) w_ += QChar(bufor[--n]);
    }

    static bool dwunastogodzinny(QStringView reszta)
    {
        return reszta.contains(u"am/pm", Qt::CaseInsensitive) || reszta.contains(u"a/p", Qt::CaseInsensitive) ||
               reszta.contains(u"ampm", Qt::CaseInsensitive);
    }

    QDate data_;
    QTime czas_;
    int rok_ = 0, miesiac_ = 0, dzien_ = 0;
    QChar sepDaty_;
    QString w_;
    char16_t ostatni_ = 0;
};

// A date the calendar can show: 1 January 0001 .. 31 December 9999; anything else (and the
// date 0) is shown as "-".
bool bezDaty(double data) { return data == 0 || !std::isfinite(data) || data < -693593.0 || data >= 2958466.0; }

QString formatujDate(QStringView wzor, double data, QChar separatorDaty)
{
    if (bezDaty(data)) return QStringLiteral("-");
    QDate dzien;
    QTime czas;
    LiczbaNaCzas(data, dzien, czas);
    const int miesiac = dzien.month();
    QString w = wzor.toString();
    auto wstaw = [&](QStringView kod, const QString& tekst) {
        const qsizetype p = w.indexOf(kod);
        if (p < 0) return;
        if (p + 1 > 255) bladZakresu();
        w.replace(p, kod.size(), u'"' + tekst + u'"');
    };
    wstaw(u"mmmmm", s(kMiesiaceDopelniacz[miesiac - 1]));
    wstaw(u"%r", MaleLitery(LiczbaRzymska(miesiac)));
    wstaw(u"%R", LiczbaRzymska(miesiac));
    QString wynik = Formater(dzien, czas, separatorDaty)(w);
    if (wynik.size() > 255) bladZakresu();
    wynik.replace(u'#', u'"');
    wynik.replace(QChar(96), QChar(u'\''));
    return wynik;
}

// Format with the arguments shortened as SafeFormat does; false when the formatting fails.
bool sprobujFormat(QStringView format, ArgFormatu liczba, QStringView rzeczownik, QString& wynik)
{
    ArgFormatu args[2] = {liczba, ArgFormatu(Skroc(1024, rzeczownik.toString()))};
    if (args[0].rodzaj() == ArgFormatu::Rodzaj::Tekst && args[0].tekst().size() > 1024) args[0].tekst() = Skroc(1024, args[0].tekst());
    try {
        wynik = FormatZListy(format, args, 2);
        return true;
    } catch (const Blad&) {
        return false;
    }
}

} // namespace

QString SlowoZTabeli(int klucz)
{
    if (klucz >= 38000 && klucz <= 38019) return s(kKardynalne[klucz - 38000]);
    if (klucz >= 38020 && klucz <= 38090 && klucz % 10 == 0) return s(kDziesiatki[(klucz - 38020) / 10]);
    if (klucz >= 38100 && klucz <= 38900 && klucz % 100 == 0) return s(kSetki[(klucz - 38100) / 100]);
    if (klucz >= 39000 && klucz <= 39019) return s(kPorzadkowe[klucz - 39000]);
    if (klucz >= 39020 && klucz <= 39090 && klucz % 10 == 0) return s(kDziesiatkiPorzadkowe[(klucz - 39020) / 10]);
    if (klucz >= 39100 && klucz <= 39900 && klucz % 100 == 0) return s(kSetki[(klucz - 39100) / 100]);
    if (klucz >= 40100 && klucz <= 40900 && klucz % 100 == 0) return s(kSetkiPorzadkowe[(klucz - 40100) / 100]);
    if (klucz >= 41010 && klucz <= 41016) return s(kDniDopelniacz[klucz - 41010]);
    if (klucz >= 41020 && klucz <= 41031) return s(kMiesiaceDopelniacz[klucz - 41020]);
    return {};
}

QString FormaLiczebnika(qint64 liczba, QStringView pojedyncza, QStringView mnoga, QStringView mnogaDopelniacz)
{
    const quint64 m = liczba < 0 ? quint64(0) - quint64(liczba) : quint64(liczba);
    if (m == 1) return pojedyncza.toString();
    const quint64 jednosci = m % 10, dwieOstatnie = m % 100;
    if (jednosci >= 2 && jednosci <= 4 && !(dwieOstatnie >= 12 && dwieOstatnie <= 14)) return mnoga.toString();
    return mnogaDopelniacz.toString();
}

QString FormaMnoga(QStringView format, qint64 liczba, QStringView pojedyncza, QStringView mnoga, QStringView mnogaDopelniacz)
{
    QString w;
    if (!sprobujFormat(format, ArgFormatu(liczba), FormaLiczebnika(liczba, pojedyncza, mnoga, mnogaDopelniacz), w))
        return QStringLiteral("--- błąd ---");
    return w;
}

QString FormaMnogaSlownie(QStringView format, qint64 liczba, QStringView pojedyncza, QStringView mnoga, QStringView mnogaDopelniacz)
{
    QString w;
    if (!sprobujFormat(format, ArgFormatu(LiczbaSlownie(liczba)), FormaLiczebnika(liczba, pojedyncza, mnoga, mnogaDopelniacz), w))
        return QStringLiteral("--- błąd ---");
    return w;
}

QString LiczbaSlownie(qint64 n)
{
    if (n > 999999999 || n < -999999999) return QStringLiteral("### za dużo! ;) ###");
    if (n == 0) return QStringLiteral("zero");
    QString glowa;
    if (n < 0) {
        glowa = QStringLiteral("minus ");
        n = -n;
    }
    const qint64 miliony = n / 1000000;
    if (miliony == 1) glowa += QStringLiteral("jeden milion ");
    else if (miliony > 1) glowa += FormaMnogaSlownie(u"%s %s ", miliony, u"milion", u"miliony", u"milionów");
    const qint64 tysiace = (n % 1000000) / 1000;
    if (tysiace == 1) glowa += QStringLiteral("jeden tysiąc ");
    else if (tysiace > 1) glowa += FormaMnogaSlownie(u"%s %s ", tysiace, u"tysiąc", u"tysiące", u"tysięcy");
    int r = int(n % 1000);
    QString ogon;
    for (int k = 9; k >= 1; --k) {
        if (r >= 100 * k) {
            ogon += SlowoZTabeli(38000 + 100 * k);
            r -= 100 * k;
            break;
        }
    }
    for (int k = 9; k >= 2; --k) {
        if (r >= 10 * k) {
            ogon += SlowoZTabeli(38000 + 10 * k);
            r -= 10 * k;
            break;
        }
    }
    for (int k = 19; k >= 1; --k) {
        if (r >= k) {
            ogon += SlowoZTabeli(38000 + k);
            break;
        }
    }
    while (ogon.endsWith(u' ')) ogon.chop(1);
    return glowa + ogon;
}

QString KwotaSlownie(Kwota kwota)
{
    // An amount that rounds to zero grosze has no sign ("zero 00/100", never "minus zero").
    const quint64 m = kwota < 0 ? quint64(0) - quint64(kwota) : quint64(kwota);
    const quint64 grosze = (m + 50) / 100; // an exact half of a grosz goes up
    const QString glowa = kwota < 0 && grosze != 0 ? QStringLiteral("minus ") : QString();
    try {
        const qint64 calosc = qint64(grosze / 100);
        const int setne = int(grosze % 100);
        return glowa + SafeFormat(u"%s %s/100", LiczbaSlownie(calosc), dwieCyfry(setne, 2));
    } catch (...) {
        return glowa;
    }
}

QString FormatujDate(QStringView wzor, double data) { return formatujDate(wzor, data, SeparatorDaty()); }

QString FormatujDate(QStringView wzor, const QDateTime& data) { return FormatujDate(wzor, data.isValid() ? DataNaLiczbe(data) : 0.0); }

QString DataDluga(double data) { return data == 0 ? QStringLiteral("-") : MaleLitery(FormatujDate(u"dddd, d mmmmm yyyy", data)); }

QString DataKrotka(double data) { return data == 0 ? QStringLiteral("-") : MaleLitery(FormatujDate(u"d mmmmm yyyy", data)); }

QString DataLiczbowa(double data) { return data == 0 ? QStringLiteral("-") : FormatujDate(u"d/mm/yyyy", data); }

QString DataDlugaZCzasem(double data)
{
    return data == 0 ? QStringLiteral("-") : MaleLitery(FormatujDate(u"dddd, d mmmmm yyyy, h:mm", data));
}

QString LiczbaRzymska(int n)
{
    if (n < 1 || n > 3998) return QString::number(n);
    static const struct {
        int wartosc;
        const char* znaki;
    } kRzymskie[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                     {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    QString w;
    for (const auto& r : kRzymskie) {
        while (n >= r.wartosc) {
            w += QLatin1String(r.znaki);
            n -= r.wartosc;
        }
    }
    return w;
}

QString DataWzgledna(double data)
{
    if (bezDaty(data)) return QStringLiteral("-");
    QDate dzien;
    QTime czas;
    LiczbaNaCzas(data, dzien, czas);
    const int d = DzienNaLiczbe(dzien) - DzienNaLiczbe(Zegar::dzis());
    switch (d) {
    case 0: return QStringLiteral("dzisiaj");
    case 1: return QStringLiteral("jutro");
    case 2: return QStringLiteral("pojutrze");
    case 7: return QStringLiteral("za tydzień");
    case 14: return QStringLiteral("za dwa tygodnie");
    case 21: return QStringLiteral("za trzy tygodnie");
    case 28: return QStringLiteral("za cztery tygodnie");
    case 30:
    case 31: return QStringLiteral("za miesiąc");
    case -1: return QStringLiteral("wczoraj");
    case -2: return QStringLiteral("przedwczoraj");
    case -5:
    case -6: return QStringLiteral("prawie tydzień temu");
    case -7: return QStringLiteral("tydzień temu");
    case -8:
    case -9:
    case -10: return QStringLiteral("ponad tydzień temu");
    case -11:
    case -12:
    case -13: return QStringLiteral("prawie dwa tygodnie temu");
    case -14: return QStringLiteral("dwa tygodnie temu");
    case -15:
    case -16:
    case -17: return QStringLiteral("ponad dwa tygodnie temu");
    case -18:
    case -19:
    case -20: return QStringLiteral("prawie trzy tygodnie temu");
    case -21: return QStringLiteral("trzy tygodnie temu");
    case -28: return QStringLiteral("cztery tygodnie temu");
    case -29: return QStringLiteral("ponad cztery tygodnie temu");
    case -30:
    case -31: return QStringLiteral("miesiąc temu");
    default: break;
    }
    const int bezwzgl = std::abs(d);
    if (bezwzgl / 30 > 1) {
        if (d < 0) return FormaMnoga(u"%d %s temu", bezwzgl / 31, u"miesiąc", u"miesiące", u"miesięcy");
        return FormaMnoga(u"za %d %s", d / 31, u"miesiąc", u"miesiące", u"miesięcy");
    }
    if (d < 0) return Format(u"%d dni temu", bezwzgl);
    return Format(u"za %d dni", d);
}

QString CzasTrwania(double okres)
{
    if (!std::isfinite(okres)) okres = 0;
    const bool minus = okres < 0;
    const qint64 calkowite = Zaokraglij(std::fabs(okres) * 86400000.0);
    const qint64 godziny = calkowite / 3600000;
    const qint64 minuty = (calkowite / 60000) % 60;
    qint64 sekundy = (calkowite / 1000) % 60;
    const qint64 ms = calkowite % 1000;
    QString w;
    if (godziny != 0) w += QString::number(godziny) + QStringLiteral(" godz. ");
    if (minuty != 0) w += QString::number(minuty) + QStringLiteral(" min. ");
    if (godziny != 0 || minuty != 0 || sekundy > 1) {
        w += QString::number(sekundy) + QStringLiteral(" sek. ");
    } else if (ms != 0) {
        qint64 setne = (ms + 5) / 10; // an exact half goes up
        if (setne == 100) {           // 0,995 s and more is a whole second, not "0,100"
            ++sekundy;
            setne = 0;
        }
        w = Format(u"%d,%.02d sek. ", sekundy, setne);
    } else {
        w = QString::number(sekundy) + QStringLiteral(" sek. ");
    }
    w = w.trimmed();
    return minus && calkowite != 0 ? u'-' + w : w;
}

QString NumerDokumentu(QStringView prefiks, QStringView numer, QStringView sufiks, double data)
{
    // Letters that would be read as time codes are kept literal through placeholders of the
    // private-use area, which no pattern contains.
    static const char16_t kLiteralne[] = u"chtnsapzCHTNSAPZ";
    auto wypelnij = [&](QStringView wzor) -> QString {
        if (wzor.isEmpty()) return {};
        QString w = wzor.toString();
        for (QChar& c : w) {
            for (int k = 0; kLiteralne[k]; ++k)
                if (c.unicode() == kLiteralne[k]) c = QChar(char16_t(0xF700 + k));
        }
        QString wynik = formatujDate(w, data, QChar(u'/'));
        for (QChar& c : wynik) {
            const char16_t z = c.unicode();
            if (z >= 0xF700 && z < 0xF700 + 16) c = QChar(kLiteralne[z - 0xF700]);
        }
        return wynik;
    };
    return wypelnij(prefiks) + numer.toString() + wypelnij(sufiks);
}

} // namespace qor
