#include "persistence/generyczne.h"

#include <QFileInfo>
#include <cstring>

#include "persistence/pliki_danych.h"
#include "persistence/porownanie.h"
#include "persistence/slownie.h"
#include "persistence/tekst.h"
#include "persistence/zaokraglenie.h"
#include "persistence/strumien.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"
#include "persistence/dziennik.h"

namespace qor {
namespace {

template <class T, size_t N>
void czytajBlok(tQorStream& s, std::array<T, N>& a)
{
    s.ReadBlock(a.data(), qint64(sizeof(T) * N));
}
template <class T, size_t N>
void zapiszBlok(tQorStream& s, const std::array<T, N>& a)
{
    s.WriteBuffer(a.data(), qint64(sizeof(T) * N));
}
template <class T, size_t N>
QByteArrayView bajtyBloku(const std::array<T, N>& a)
{
    return QByteArrayView(reinterpret_cast<const char*>(a.data()), qint64(sizeof(T) * N));
}
// The four blocks of a group of generic fields, which follow one another. In one piece when the
// stream has them all; otherwise block by block with partial reads (a record cut inside them
// keeps what the blocks held after the cut).
template <size_t N>
void czytajBloki(tQorStream& s, std::array<qint32, N>& i, std::array<qint64, N>& c, std::array<quint8, N>& b, std::array<double, N>& d)
{
    if (const char* p = s.Kolejne(qint64(sizeof i + sizeof c + sizeof b + sizeof d))) {
        std::memcpy(i.data(), p, sizeof i);
        p += sizeof i;
        std::memcpy(c.data(), p, sizeof c);
        p += sizeof c;
        std::memcpy(b.data(), p, sizeof b);
        p += sizeof b;
        std::memcpy(d.data(), p, sizeof d);
        return;
    }
    czytajBlok(s, i);
    czytajBlok(s, c);
    czytajBlok(s, b);
    czytajBlok(s, d);
}
template <size_t N>
void czytajTeksty(tQorStream& s, std::array<QString, N>& a)
{
    for (auto& t : a) s.ReadString(t);
}

// Hundredths of an amount for its currency text: amounts up to 999999 units are rounded to
// whole hundredths with an exact half going upward; larger ones to the nearest hundredth.
qint64 setneDoEksportu(qint64 kwota)
{
    constexpr qint64 granica = 999999LL * 10000;
    if (kwota >= -granica && kwota <= granica) {
        // floor((kwota + 50) / 100)
        const qint64 x = kwota + 50;
        return x >= 0 ? x / 100 : -((-x + 99) / 100);
    }
    return KwotaWGroszach(kwota);
}

QString tekstDaty(double d)
{
    // A stored value outside the years 1..9999 (or not a number at all) is no date.
    if (!DataPoprawna(d)) return QString();
    // "/" stands for the program's date separator.
    return FormatujDate(u"yyyy/mm/dd", d);
}

template <size_t N>
void eksportuj(QString& w, QChar sep, const TekstyZapisane<int(N)>& s, const std::array<qint32, N>& i, const std::array<qint64, N>& c,
               const std::array<quint8, N>& b, const std::array<double, N>& d)
{
    s.dopiszWszystkie(w, sep);
    for (qint32 v : i) {
        if (v != 0) w += QString::number(v);
        w += sep;
    }
    for (qint64 v : c) {
        if (v != 0) w += TekstKwoty(v);
        w += sep;
    }
    for (quint8 v : b) {
        if (v != 0) w += QStringLiteral("tak");
        w += sep;
    }
    for (double v : d) {
        if (v != 0) w += tekstDaty(v);
        w += sep;
    }
}

void tytuly(QString& w, QChar sep, const char* const przedrostki[5], int n)
{
    for (int p = 0; p < 5; ++p)
        for (int k = 0; k < n; ++k) {
            w += QLatin1String(przedrostki[p]);
            w += QString::number(k);
            w += sep;
        }
}

// Names of the stored values as a reader meets them: one per text, one per block (the block
// named by its prefix in upper case: I, C, B, D, BI, ...).
QStringList nazwy(const char* const przedrostki[5], int n)
{
    QStringList l;
    for (int k = 0; k < n; ++k) l << QStringLiteral("%1%2").arg(QLatin1String(przedrostki[0])).arg(k);
    for (int p = 1; p < 5; ++p) l << QString::fromLatin1(przedrostki[p]).toUpper();
    return l;
}

const char* const kGeneryczne[5] = {"s", "i", "c", "b", "d"};
const char* const kDuze[5] = {"Bs", "Bi", "Bc", "Bb", "Bd"};
const char* const kMega[5] = {"Ms", "Mi", "Mc", "Mb", "Md"};

void rozdzielPare(const QString& t, QString& a, QString& b)
{
    const qsizetype p = t.indexOf(QLatin1Char('|'));
    if (p < 0) {
        a = b = t;
        return;
    }
    a = t.left(p);
    b = t.mid(p + 1);
    if (a.isEmpty()) a = b;
    else if (b.isEmpty()) b = a;
}

QString zlaczPare(const QString& a, const QString& b) { return a == b ? a : a + QLatin1Char('|') + b; }

} // namespace


QString TekstKwoty(qint64 kwota)
{
    const qint64 setne = setneDoEksportu(kwota);
    const bool ujemna = setne < 0;
    const quint64 m = ujemna ? quint64(0) - quint64(setne) : quint64(setne);
    QString calosc = QString::number(m / 100);
    for (qsizetype p = calosc.size() - 3; p > 0; p -= 3) calosc.insert(p, SeparatorTysiecy());
    QString w;
    if (ujemna) w += QLatin1Char('-');
    w += calosc;
    w += SeparatorDziesietny();
    const int g = int(m % 100);
    w += QLatin1Char(char('0' + g / 10));
    w += QLatin1Char(char('0' + g % 10));
    w += QStringLiteral(" zł");
    return w;
}

// --- TqorGenericItem ------------------------------------------------------------------------

void TqorGenericItem::Load(tQorStream& s)
{
    tQorObject::Load(s);
    S.wczytaj(s);
    czytajBloki(s, I, C, B, D);
}

void TqorGenericItem::Store(tQorStream& s)
{
    if (NoStore) return;
    tQorObject::Store(s);
    s.WriteBuffers({S.obraz(), bajtyBloku(I), bajtyBloku(C), bajtyBloku(B), bajtyBloku(D)});
}

void TqorGenericItem::ExportString(QChar sep, QString& w)
{
    w.clear();
    eksportuj(w, sep, S, I, C, B, D);
}

void TqorGenericItem::ExportTitleString(QChar sep, QString& w)
{
    w.clear();
    tytuly(w, sep, kGeneryczne, N);
}

void TqorGenericItem::NormalizeExportString(QString& tekst, QChar sep)
{
    tekst.replace(QStringLiteral("\r\n"), sep == QLatin1Char('\t') ? QStringLiteral("|") : QStringLiteral("\t"));
}

QStringList TqorGenericItem::NazwyPol() const { return nazwy(kGeneryczne, N); }

namespace {
// The forms of one group of generic fields: n texts, then the number, amount, flag and date blocks.
QList<tQorObject::FormaPola> formy(int n)
{
    using F = tQorObject::FormaPola;
    QList<F> f(n, F::Zwykla);
    f << F::Liczby32 << F::Liczby64 << F::Flagi << F::Daty;
    return f;
}
} // namespace

QList<tQorObject::FormaPola> TqorGenericItem::FormyPol() const { return formy(N); }
QList<tQorObject::FormaPola> tQorBigItem::FormyPol() const { return formy(N) + formy(NB); }
QList<tQorObject::FormaPola> tQorMegaItem::FormyPol() const { return formy(N) + formy(NM); }
// The beginning byte and the contact data (19 values as written), then the generic fields.
QList<tQorObject::FormaPola> tQorItem::FormyPol() const { return QList<FormaPola>(19, FormaPola::Zwykla) + formy(N); }

bool TqorGenericItem::LoadItemFromFile(const QString& sciezka)
{
    if (sciezka.isEmpty()) return false;
    try {
        tQorStream s;
        s.LoadFromFile(sciezka);
        Load(s);
        return true;
    } catch (const std::exception& e) {
        Ostrzezenie(QStringLiteral("Nie udało się odczytać %1: %2").arg(sciezka, QString::fromUtf8(e.what())));
    }
    if (!QFileInfo::exists(sciezka)) SaveItemToFile(sciezka);
    return false;
}

bool TqorGenericItem::SaveItemToFile(const QString& sciezka)
{
    if (sciezka.isEmpty()) return false;
    try {
        tQorStream s;
        Store(s);
        FixFileAttributes(sciezka);
        s.SaveToFile(sciezka);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TqorGenericItem::CopyFrom(const TqorGenericItem* inny)
{
    if (!inny) {
        S = {};
        I = {};
        C = {};
        B = {};
        D = {};
        return;
    }
    S = inny->S;
    I = inny->I;
    C = inny->C;
    B = inny->B;
    D = inny->D;
}

bool TqorGenericItem::SameAs(const TqorGenericItem* inny) const
{
    if (!inny) return false;
    for (int k = 0; k < N; ++k)
        if (S.bajty(k) != inny->S.bajty(k) && !RowneBezWielkosci(S.tekst(k), inny->S.tekst(k))) return false;
    return I == inny->I && C == inny->C && B == inny->B && D == inny->D;
}

// --- tQorBigItem, tQorMegaItem -------------------------------------------------------------

void tQorBigItem::Load(tQorStream& s)
{
    TqorGenericItem::Load(s);
    BS.wczytaj(s);
    czytajBloki(s, BI, BC, BB, BD);
}

void tQorBigItem::Store(tQorStream& s)
{
    if (NoStore) return;
    TqorGenericItem::Store(s);
    s.WriteBuffers({BS.obraz(), bajtyBloku(BI), bajtyBloku(BC), bajtyBloku(BB), bajtyBloku(BD)});
}

void tQorBigItem::ExportString(QChar sep, QString& w)
{
    TqorGenericItem::ExportString(sep, w);
    eksportuj(w, sep, BS, BI, BC, BB, BD);
}

void tQorBigItem::ExportTitleString(QChar sep, QString& w)
{
    TqorGenericItem::ExportTitleString(sep, w);
    tytuly(w, sep, kDuze, NB);
}

QStringList tQorBigItem::NazwyPol() const { return TqorGenericItem::NazwyPol() + nazwy(kDuze, NB); }

void tQorMegaItem::Load(tQorStream& s)
{
    TqorGenericItem::Load(s);
    MS.wczytaj(s);
    czytajBloki(s, MI, MC, MB, MD);
}

void tQorMegaItem::Store(tQorStream& s)
{
    if (NoStore) return;
    TqorGenericItem::Store(s);
    s.WriteBuffers({MS.obraz(), bajtyBloku(MI), bajtyBloku(MC), bajtyBloku(MB), bajtyBloku(MD)});
}

void tQorMegaItem::ExportString(QChar sep, QString& w)
{
    TqorGenericItem::ExportString(sep, w);
    eksportuj(w, sep, MS, MI, MC, MB, MD);
}

void tQorMegaItem::ExportTitleString(QChar sep, QString& w)
{
    TqorGenericItem::ExportTitleString(sep, w);
    tytuly(w, sep, kMega, NM);
}

QStringList tQorMegaItem::NazwyPol() const { return TqorGenericItem::NazwyPol() + nazwy(kMega, NM); }

// --- TDane -----------------------------------------------------------------------------------

void TDane::Load(tQorStream& s)
{
    QString t[18];
    for (auto& x : t) s.ReadString(x);
    ID = t[0];
    Nazwa = t[1];
    ImieNazwisko = t[2];
    Firma = t[3];
    rozdzielPare(t[4], Adres, AdresW);
    rozdzielPare(t[5], Kod, KodW);
    rozdzielPare(t[6], Miasto, MiastoW);
    Bank = t[7];
    Konto = t[8];
    NIP = t[9];
    Regon = t[10];
    Pesel = t[11];
    rozdzielPare(t[12], Paszport, Samochod);
    {
        const QStringList d = t[13].split(QLatin1Char('|'));
        Dowod = d.value(0);
        DowodWydanyPrzez = d.value(1);
        DowodWydanyKiedy = d.size() > 2 ? QStringList(d.mid(2)).join(QLatin1Char('|')) : QString();
    }
    {
        const qsizetype p = t[14].indexOf(QLatin1Char('|'));
        Email = p < 0 ? t[14] : t[14].left(p);
        WWW = p < 0 ? QString() : t[14].mid(p + 1);
    }
    Telefon = t[15];
    Faks = t[16];
    Komorka = t[17];

    if (Nazwa.isEmpty()) Nazwa = Firma;
    if (Nazwa.isEmpty()) Nazwa = ImieNazwisko;
    if (ID.isEmpty()) ID = Skroc(12, TylkoLitery(Nazwa));
    if (ImieNazwisko.isEmpty() && Firma.isEmpty() && !Nazwa.isEmpty()) {
        if (Nazwa.count(QLatin1Char(' ')) == 1) ImieNazwisko = Nazwa;
        else Firma = Nazwa;
    }
}

void TDane::Store(tQorStream& s) const
{
    s.WriteString(ID);
    s.WriteString(Nazwa);
    s.WriteString(ImieNazwisko);
    s.WriteString(Firma);
    s.WriteString(zlaczPare(Adres, AdresW));
    s.WriteString(zlaczPare(Kod, KodW));
    s.WriteString(zlaczPare(Miasto, MiastoW));
    s.WriteString(Bank);
    s.WriteString(Konto);
    s.WriteString(NIP);
    s.WriteString(Regon);
    s.WriteString(Pesel);
    s.WriteString(zlaczPare(Paszport, Samochod));
    s.WriteString(Dowod + QLatin1Char('|') + DowodWydanyPrzez + QLatin1Char('|') + DowodWydanyKiedy);
    s.WriteString(Email + QLatin1Char('|') + WWW);
    s.WriteString(Telefon);
    s.WriteString(Faks);
    s.WriteString(Komorka);
}

bool TDane::operator==(const TDane& o) const
{
    return ID == o.ID && Nazwa == o.Nazwa && ImieNazwisko == o.ImieNazwisko && Firma == o.Firma && Adres == o.Adres && AdresW == o.AdresW &&
           Kod == o.Kod && KodW == o.KodW && Miasto == o.Miasto && MiastoW == o.MiastoW && Bank == o.Bank && Konto == o.Konto &&
           NIP == o.NIP && Regon == o.Regon && Pesel == o.Pesel && Paszport == o.Paszport && Samochod == o.Samochod && Dowod == o.Dowod &&
           DowodWydanyPrzez == o.DowodWydanyPrzez && DowodWydanyKiedy == o.DowodWydanyKiedy && Email == o.Email && WWW == o.WWW &&
           Telefon == o.Telefon && Faks == o.Faks && Komorka == o.Komorka;
}

void TDane::ExportString(QChar sep, QString& w) const
{
    for (const QString* v : {&ID,
                             &Nazwa,
                             &ImieNazwisko,
                             &Firma,
                             &Adres,
                             &Kod,
                             &Miasto,
                             &Bank,
                             &Konto,
                             &NIP,
                             &Regon,
                             &Pesel,
                             &Paszport,
                             &Dowod,
                             &Email,
                             &Telefon,
                             &Faks,
                             &Komorka,
                             &AdresW,
                             &KodW,
                             &MiastoW,
                             &WWW,
                             &Samochod,
                             &DowodWydanyPrzez,
                             &DowodWydanyKiedy}) {
        w += *v;
        w += sep;
    }
}

void TDane::ExportTitleString(QChar sep, QString& w)
{
    for (const char* t :
         {"id",           "Nazwa",      "ImieNazwisko",  "Firma",    "Adres",    "Kod",           "Miasto",    "Bank", "Konto",
          "NIP",          "Regon",      "PEsel",         "Paszport", "Dowod",    "email",         "telefon",   "faks", "komorka",
          "AdresWysylki", "KodWysylki", "MiastoWysylki", "www",      "samochod", "dowodWystawca", "dowodDataW"}) {
        w += QLatin1String(t);
        w += sep;
    }
}

// --- tQorItem --------------------------------------------------------------------------------

void tQorItem::Load(tQorStream& s)
{
    s.ReadExactBlock(&Poczatek, 1);
    Dane.Load(s);
    TqorGenericItem::Load(s);
    Liczba1 = s.ReadInt32();
    Liczba2 = s.ReadInt32();
    const quint8 flaga = s.ReadByte();
    StaryPodatekWczytany = flaga != 0;
    if (flaga != 0) {
        czytajTeksty(s, Podatek.teksty);
        czytajBlok(s, Podatek.blok8);
        czytajBlok(s, Podatek.blok201);
    } else {
        Podatek = TStaryPodatek();
    }
    Liczba3 = s.ReadInt32();
    czytajBlok(s, Blok);
}

void tQorItem::Store(tQorStream& s)
{
    if (NoStore) return;
    s.WriteByte(Poczatek);
    Dane.Store(s);
    TqorGenericItem::Store(s);
    s.WriteInt32(Liczba1);
    s.WriteInt32(Liczba2);
    s.WriteByte(0); // the older tax-data record is never written
    s.WriteInt32(Liczba3);
    zapiszBlok(s, Blok);
}

void tQorItem::ExportString(QChar sep, QString& w)
{
    TqorGenericItem::ExportString(sep, w);
    Dane.ExportString(sep, w);
    w += sep;
}

void tQorItem::ExportTitleString(QChar sep, QString& w)
{
    TqorGenericItem::ExportTitleString(sep, w);
    TDane::ExportTitleString(sep, w);
    w += sep;
}

void tQorItem::CopyFrom(const TqorGenericItem* inny)
{
    TqorGenericItem::CopyFrom(inny);
    if (auto* o = dynamic_cast<const tQorItem*>(inny)) {
        Poczatek = o->Poczatek;
        Dane = o->Dane;
        Liczba1 = o->Liczba1;
        Liczba2 = o->Liczba2;
        Liczba3 = o->Liczba3;
        Podatek = o->Podatek;
        Blok = o->Blok;
    }
}

bool tQorItem::SameAs(const TqorGenericItem* inny) const
{
    if (!TqorGenericItem::SameAs(inny)) return false;
    auto* o = dynamic_cast<const tQorItem*>(inny);
    if (!o) return false;
    return Dane == o->Dane && Podatek == o->Podatek && Liczba1 == o->Liczba1 && Liczba2 == o->Liczba2 && Liczba3 == o->Liczba3;
}

QStringList tQorItem::NazwyPol() const
{
    QStringList l{QStringLiteral("Poczatek"),
                  QStringLiteral("ID"),
                  QStringLiteral("Nazwa"),
                  QStringLiteral("ImieNazwisko"),
                  QStringLiteral("Firma"),
                  QStringLiteral("Adres|AdresW"),
                  QStringLiteral("Kod|KodW"),
                  QStringLiteral("Miasto|MiastoW"),
                  QStringLiteral("Bank"),
                  QStringLiteral("Konto"),
                  QStringLiteral("NIP"),
                  QStringLiteral("Regon"),
                  QStringLiteral("Pesel"),
                  QStringLiteral("Paszport|Samochod"),
                  QStringLiteral("Dowod|DowodWydanyPrzez|DowodWydanyKiedy"),
                  QStringLiteral("Email|WWW"),
                  QStringLiteral("Telefon"),
                  QStringLiteral("Faks"),
                  QStringLiteral("Komorka")};
    l += TqorGenericItem::NazwyPol();
    l << QStringLiteral("Liczba1") << QStringLiteral("Liczba2") << QStringLiteral("StaryPodatek");
    if (StaryPodatekWczytany) {
        for (int k = 0; k < 41; ++k) l << QStringLiteral("podatek%1").arg(k);
        l << QStringLiteral("podatekBlok8") << QStringLiteral("podatekBlok201");
    }
    l << QStringLiteral("Liczba3") << QStringLiteral("Blok");
    return l;
}

// --- tQorGenericLIst -------------------------------------------------------------------------

// The day of the month takes the month's genitive ("24 grudnia", as in the list's own summary),
// never the nominative of the locale's "mmmm" ("24 grudzień").
void tQorGenericLIst::SummaryText(QString& wynik)
{
    wynik = QStringLiteral("baza zawiera %1 pozycji\r\nzajmuje %2, ostatnio zapisana: %3\r\nw pliku %4")
                .arg(Count())
                .arg(RozmiarKrotko(FileSize), DataPoprawna(FileDate) ? FormatujDate(u"dddd, d mmmmm yyyy h:mm:ss", FileDate) : QString(),
                     FileName);
}

// --- SzukajWLiscie -----------------------------------------------------------------------------

int SzukajWLiscie(const QStringList* linie, const QList<tQorTrwaly*>& obiekty, const QString& tekst)
{
    if (!linie) return -1;
    for (int i = 0; i < linie->size(); ++i) {
        if (ZawieraBezWielkosci(linie->at(i), tekst)) return i;
        if (i < obiekty.size())
            if (auto* g = dynamic_cast<TqorGenericItem*>(obiekty.at(i)))
                if (ZawieraBezWielkosci(g->ExportString(QLatin1Char('|')), tekst)) return i;
    }
    return -1;
}

int SzukajWLiscie(const QStringList* linie, const QString& tekst) { return SzukajWLiscie(linie, {}, tekst); }

} // namespace qor
