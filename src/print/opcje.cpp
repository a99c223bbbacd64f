#include "print/opcje.h"

#include "persistence/srodowisko.h"

#include <QDateTime>

#include "persistence/opcje_kont.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/slownie.h"
#include "persistence/start.h"
#include "persistence/ustawienia.h"
#include "persistence/zaokraglenie.h"
#include "persistence/zegar.h"
#include "print/czcionki.h"
#include "print/wydruk.h"

#include <cmath>

namespace qor {
namespace {

// The print and invoice options as read, and whether they were read. The start hook puts the
// read off until the options (or the fonts of their slots) are first used: most runs never print.
struct StanOpcjiDruku {
    bool wczytaneDruki = false;
    bool wczytaneFaktury = false;
    bool odczytOdlozony = false;
    TOpcjeDruku druk;
    TOpcjeFaktur faktury;
};
StanOpcjiDruku& stan() { return srodowisko().stan<StanOpcjiDruku>(); }
bool& wczytaneDruki() { return stan().wczytaneDruki; }
bool& wczytaneFaktury() { return stan().wczytaneFaktury; }
bool& odczytOdlozony() { return stan().odczytOdlozony; }

struct PoleBool {
    const char* klucz;
    bool TOpcjeDruku::*pole;
};
// Yes/no keys of "-Druki" in the order they are written.
const PoleBool kBoolDruki[] = {
    {"Inteligentny", &TOpcjeDruku::inteligentny},
    {"Dziurki Dziurkacza", &TOpcjeDruku::dziurkiDziurkacza},
    {"KP3", &TOpcjeDruku::kp3},
    {"ADresPomocniczyBezPolskichLiter", &TOpcjeDruku::adresPomocniczyBezPolskichLiter},
    {"ZusLogo", &TOpcjeDruku::zusLogo},
    {"OpisFontKursywa", &TOpcjeDruku::opisFontKursywa},
    {"Elixir", &TOpcjeDruku::elixir},
    {"CzerwoneWielkieLitery", &TOpcjeDruku::czerwoneWielkieLitery},
    {"KontoPoStaremuDzielone", &TOpcjeDruku::kontoPoStaremuDzielone},
    {"PrzelewSlownieBezGroszy", &TOpcjeDruku::przelewSlownieBezGroszy},
    {"IBANciurkiem", &TOpcjeDruku::IBANciurkiem},
    {"IBANdzielonyCo4", &TOpcjeDruku::IBANdzielonyCo4},
    {"DrukujX", &TOpcjeDruku::drukujX},
    {"DrukujPolaNaSile", &TOpcjeDruku::drukujPolaNaSile},
    {"DrukujZnaczniki", &TOpcjeDruku::drukujZnaczniki},
    {"ZnacznikiTylkoDlaBanku", &TOpcjeDruku::znacznikiTylkoDlaBanku},
    {"DrukujNIPzleceniodawcy", &TOpcjeDruku::drukujNIPzleceniodawcy},
    {"DrukujNIPodbiorcy", &TOpcjeDruku::drukujNIPodbiorcy},
    {"FormularzeDomyslnie", &TOpcjeDruku::formularzeDomyslnie},
};

struct PoleBoolF {
    const char* klucz;
    bool TOpcjeFaktur::*pole;
};
const PoleBoolF kBoolFaktury[] = {
    {"NaFakturzeWszystkieDostepneDane", &TOpcjeFaktur::naFakturzeWszystkieDostepneDane},
    {"NieDrukujPlatnosciGotowkowejNatychmiast", &TOpcjeFaktur::nieDrukujPlatnosciGotowkowejNatychmiast},
    {"DziurkiDziurkacza", &TOpcjeFaktur::dziurkiDziurkacza},
    {"KopiaDoOdeslania", &TOpcjeFaktur::kopiaDoOdeslania},
    {"PytajONazwiskoOdbiorcy", &TOpcjeFaktur::pytajONazwiskoOdbiorcy},
    {"BezNapisuOryginalKopia", &TOpcjeFaktur::bezNapisuOryginalKopia},
    {"ZawszeNaCalejStronie", &TOpcjeFaktur::zawszeNaCalejStronie},
    {"Pouczenia", &TOpcjeFaktur::pouczenia},
    {"NabywcaOdGory", &TOpcjeFaktur::nabywcaOdGory},
    {"KopiaPierwsza", &TOpcjeFaktur::kopiaPierwsza},
    {"PodpisNaRachunku", &TOpcjeFaktur::podpisNaRachunku},
    {"UpoVatKopiaDoPodpisu", &TOpcjeFaktur::upoVatKopiaDoPodpisu},
    {"PlatnoscNaDole", &TOpcjeFaktur::platnoscNaDole},
    {"StanyMagazynowe", &TOpcjeFaktur::stanyMagazynowe},
    {"Walutowe", &TOpcjeFaktur::walutowe},
    {"TylkoRachunki", &TOpcjeFaktur::tylkoRachunki},
    {"FakturyMP", &TOpcjeFaktur::fakturyMP},
    {"DrukujKodyTowarow", &TOpcjeFaktur::drukujKodyTowarow},
    {"StronaAdresowa", &TOpcjeFaktur::stronaAdresowa},
    {"StronaAdresowaLewa", &TOpcjeFaktur::stronaAdresowaLewa},
    {"StronaAdresowaDL", &TOpcjeFaktur::stronaAdresowaDL},
    {"StronaAdresowaSrodek", &TOpcjeFaktur::stronaAdresowaSrodek},
    {"FakturyWstecz", &TOpcjeFaktur::fakturyWstecz},
    {"FakturyOpisFontKursywa", &TOpcjeFaktur::fakturyOpisFontKursywa},
};

// The font keys of a slot in a section: name, size and colour keys as the writer spells them.
struct KluczeCzcionki {
    SlotCzcionki slot;
    const char* nazwa;
    const char* rozmiar;
    const char* kolor;
};
const KluczeCzcionki kCzcionkiDruki[] = {
    {SlotCzcionki::KopertaFont, "KopertaFont.Name", "KopertaFont.Size", "KopertaFont.Color"},
    {SlotCzcionki::OkienkoFont, "OkienkoFont.Name", "OkienkoFont.Size", "OkienkoFont.Color"},
    {SlotCzcionki::TextFont, "TextFont.Name", "TextFont.Size", "TextFont.Color"},
    {SlotCzcionki::OpisFont, "OpisFont.Name", "OpisFont.Size", "opisfont.Color"},
    {SlotCzcionki::TitleFont, "TitleFont.Name", "TitleFont.Size", "TitleFont.Color"},
    {SlotCzcionki::CzerwoneDruki, "CzerwoneDruki.Name", "CzerwoneDruki.Size", "CzerwoneDruki.Color"},
    {SlotCzcionki::CzerwoneDrukiOpis, "CzerwoneDrukiOpis.Name", "CzerwoneDrukiOpis.Size", "CzerwoneDrukiOPis.Color"},
};
const KluczeCzcionki kCzcionkiFaktury[] = {
    {SlotCzcionki::FakturaTitleFont, "TitleFont.Name", "TitleFont.size", "TitleFont.color"},
    {SlotCzcionki::FakturaOpisFont, "OpisFont.Name", "OpisFont.Size", "OpisFont.color"},
    {SlotCzcionki::FakturaTextFont, "TextFont.Name", "TextFont.Size", "TextFont.color"},
};

struct KluczeNumeru {
    const char* rodzaj;
    const char* przed;
    const char* po;
    const char* ostatni;
    const char* domyslnyPrzed;
};
const KluczeNumeru kNumery[] = {
    {"Fa", "NumerFaPrzed", "NumerFaPo", "OstatniNumerFa", "\"FV/\""},
    {"FaEksport", "NumerFaEksportPrzed", "NumerFaEksportPo", "OstatniNumerFaEksport", "\"FVE/\""},
    {"DD", "NumerDDPrzed", "NumerDDpo", "OstatniNumerDD", "\"DD/\""},
    {"Rku", "NumerRkuPrzed", "NumerRkupo", "OstatniNumerRku", "\"Rk/\""},
    {"WZ", "NumerWZPrzed", "NumerWZpo", "OstatniNumerWZ", "\"WZ/\""},
    {"PZ", "NumerPZPrzed", "NumerPZpo", "OstatniNumerPZ", "\"PZ/\""},
    {"KP", "NumerKPPrzed", "NumerKPpo", "OstatniNumerKP", "\"KP/\""},
    {"KW", "NumerKWPrzed", "NumerKWpo", "OstatniNumerKW", "\"KW/\""},
    {"KorIn", "NumerKorInPrzed", "NumerKorInpo", "OstatniNumerKorIn", "\"Kor/P/\""},
    {"KorOut", "NumerKorOutPrzed", "NumerKorOutpo", "OstatniNumerKorOut", "\"Kor/W/\""},
    {"UM", "NumerUMPrzed", "NumerUMpo", "OstatniNumerUM", "\"UM/\""},
};
const QString kDomyslnyPo = QStringLiteral("\"/\"yyyy");

QString L(const char* s) { return QString::fromLatin1(s); }

// The key of an offset: "Przesuniecie.LG" + ".X"/".y" (the "Przesuniecie" prefix writes a capital X).
QString kluczPrzesuniecia(const QString& nazwa, bool x)
{
    if (!x) return nazwa + QStringLiteral(".y");
    return nazwa + (nazwa.startsWith(QLatin1String("Przesuniecie.")) ? QStringLiteral(".X") : QStringLiteral(".x"));
}

void czytajCzcionke(const QString& sekcja, const KluczeCzcionki& k)
{
    CzcionkaDruku& c = CzcionkaSlotu(k.slot);
    const QString kroj = Ustawienia::CzytajTekst(sekcja, L(k.nazwa), c.font.family());
    if (!kroj.trimmed().isEmpty()) c.font.setFamily(kroj);
    const int rozmiar = Ustawienia::CzytajLiczbe(sekcja, L(k.rozmiar), c.font.pointSize());
    if (rozmiar > 0 && rozmiar < 400) c.font.setPointSize(rozmiar);
    // The colour keys are written, never applied.
    c.kolor = k.slot == SlotCzcionki::CzerwoneDrukiOpis ? QColor(255, 0, 0) : QColor(0, 0, 0);
}

void zapiszCzcionke(const QString& sekcja, const KluczeCzcionki& k)
{
    const CzcionkaDruku& c = CzcionkaSlotu(k.slot);
    Ustawienia::ZapiszTekst(sekcja, L(k.nazwa), c.font.family());
    Ustawienia::ZapiszLiczbe(sekcja, L(k.rozmiar), c.font.pointSize());
    Ustawienia::ZapiszLiczbe(sekcja, L(k.kolor), KolorNaLiczbe(c.kolor));
}

QString teraz() { return Zegar::teraz().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")); }

} // namespace

TOpcjeDruku::TOpcjeDruku()
{
    for (const QString& n : NazwyPrzesuniec()) przesuniecia.insert(n, Przesuniecie{});
}

QStringList TOpcjeDruku::NazwyPrzesuniec()
{
    static const QStringList n = [] {
        QStringList l;
        const char* cztery[] = {"LG", "LD", "PG", "PD"};
        const char* dwie[] = {"PG", "PD"};
        for (const char* p : {"Przesuniecie", "PrzesunieciePN", "PrzesuniecieWPpodatki"})
            for (const char* s : cztery) l << L(p) + QLatin1Char('.') + L(s);
        for (const char* p : {"PrzesuniecieZUS", "PrzesunieciePodSkr"})
            for (const char* s : dwie) l << L(p) + QLatin1Char('.') + L(s);
        return l;
    }();
    return n;
}

TOpcjeFaktur::TOpcjeFaktur()
{
    for (const KluczeNumeru& k : kNumery) numeracja.append({L(k.rodzaj), L(k.domyslnyPrzed), kDomyslnyPo, 0});
}

NumeracjaDokumentu* TOpcjeFaktur::numer(const QString& rodzaj)
{
    for (NumeracjaDokumentu& n : numeracja)
        if (n.rodzaj.compare(rodzaj, Qt::CaseInsensitive) == 0) return &n;
    return nullptr;
}

TOpcjeDruku& OpcjeDruku()
{
    TOpcjeDruku& o = stan().druk;
    ZapewnijOpcjeDruku();
    return o;
}
TOpcjeFaktur& OpcjeFaktur()
{
    TOpcjeFaktur& o = stan().faktury;
    ZapewnijOpcjeDruku();
    return o;
}

void OdlozOdczytOpcjiDruku()
{
    // The defaults are set with the read: nothing sees the records before it.
    odczytOdlozony() = true;
}

bool OdczytOpcjiDrukuOdlozony() { return odczytOdlozony(); }

void ZapewnijOpcjeDruku()
{
    if (!odczytOdlozony()) return;
    UstawDomyslneOpcjeDruku(); // clears the mark first: the reads below use the options themselves
    WczytajOpcjeDruku();
    WczytajOpcjeFaktur();
}

int KolorNaLiczbe(const QColor& k) { return k.red() | (k.green() << 8) | (k.blue() << 16); }
QColor LiczbaNaKolor(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

void UstawDomyslneOpcjeDruku()
{
    odczytOdlozony() = false;
    OpcjeDruku() = TOpcjeDruku();
    OpcjeFaktur() = TOpcjeFaktur();
    PrzywrocDomyslneCzcionki();
    wczytaneDruki() = false;
    wczytaneFaktury() = false;
}

bool OpcjeDrukuWczytane()
{
    ZapewnijOpcjeDruku();
    return wczytaneDruki();
}
bool OpcjeFakturWczytane()
{
    ZapewnijOpcjeDruku();
    return wczytaneFaktury();
}

void WczytajOpcjeDruku()
{
    const QString s = kSekcjaDruki;
    TOpcjeDruku& o = OpcjeDruku();
    o.gornyMargines = Ustawienia::CzytajLiczbe(s, QStringLiteral("GornyMargines"), o.gornyMargines);
    o.dolnyMargines = Ustawienia::CzytajLiczbe(s, QStringLiteral("DolnyMargines"), o.dolnyMargines);
    o.lewyMargines = Ustawienia::CzytajLiczbe(s, QStringLiteral("LewyMargines"), o.lewyMargines);
    o.prawyMargines = Ustawienia::CzytajLiczbe(s, QStringLiteral("PrawyMargines"), o.prawyMargines);
    o.stawkaOdsetek = KwotaZGroszy(Ustawienia::CzytajLiczbe(s, QStringLiteral("StawkaOdsetek"), 2400));
    for (const PoleBool& p : kBoolDruki) {
        const QString k = L(p.klucz);
        bool domyslna = o.*p.pole;
        if (k == QLatin1String("DrukujZnaczniki")) domyslna = false;
        if (k == QLatin1String("ZnacznikiTylkoDlaBanku")) domyslna = true;
        o.*p.pole = Ustawienia::CzytajBool(s, k, domyslna);
    }
    o.czerwoneTlo = LiczbaNaKolor(Ustawienia::CzytajLiczbe(s, QStringLiteral("CzerwoneTlo"), KolorNaLiczbe(o.czerwoneTlo)));
    o.czerwoneLinie = LiczbaNaKolor(Ustawienia::CzytajLiczbe(s, QStringLiteral("Czerwonelinie"), KolorNaLiczbe(o.czerwoneLinie)));
    for (const KluczeCzcionki& k : kCzcionkiDruki) czytajCzcionke(s, k);
    CzcionkaSlotu(SlotCzcionki::OpisFont).font.setItalic(o.opisFontKursywa);
    o.przesuniecieSkladanka.x = Ustawienia::CzytajLiczbe(s, QStringLiteral("PrzesuniecieSkladanka.x"), 0);
    o.przesuniecieSkladanka.y = Ustawienia::CzytajLiczbe(s, QStringLiteral("PrzesuniecieSkladanka.y"), 0);
    for (const QString& n : TOpcjeDruku::NazwyPrzesuniec()) {
        Przesuniecie& p = o.przesuniecia[n];
        p.x = Ustawienia::CzytajLiczbe(s, kluczPrzesuniecia(n, true), 0);
        p.y = Ustawienia::CzytajLiczbe(s, kluczPrzesuniecia(n, false), 0);
    }
    wczytaneDruki() = true;
}

void WczytajOpcjeFaktur()
{
    const QString s = kSekcjaFaktury;
    TOpcjeFaktur& o = OpcjeFaktur();
    for (const PoleBoolF& p : kBoolFaktury) o.*p.pole = Ustawienia::CzytajBool(s, L(p.klucz), o.*p.pole);
    o.ileKopii = Ustawienia::CzytajLiczbe(s, QStringLiteral("IleKopii"), o.ileKopii);
    o.formatNumeru = Ustawienia::CzytajTekst(s, QStringLiteral("FormatNumeru"), o.formatNumeru);
    if (o.formatNumeru.isEmpty()) o.formatNumeru = QStringLiteral("0/mm/yyyy");
    o.nazwaSWW = Ustawienia::CzytajTekst(s, QStringLiteral("NazwaSWW"), o.nazwaSWW);
    if (o.nazwaSWW.trimmed().isEmpty()) o.nazwaSWW = QStringLiteral("SWW/PKWiU");
    o.gornyMargines = Ustawienia::CzytajLiczbe(s, QStringLiteral("2GornyMarginesFaktury"), o.gornyMargines);
    o.dolnyMargines = Ustawienia::CzytajLiczbe(s, QStringLiteral("DolnyMarginesFaktury"), o.dolnyMargines);
    o.lewyMargines = Ustawienia::CzytajLiczbe(s, QStringLiteral("LewyMarginesFaktury"), o.lewyMargines);
    o.prawyMargines = Ustawienia::CzytajLiczbe(s, QStringLiteral("PrawyMarginesFaktury"), o.prawyMargines);
    for (const KluczeCzcionki& k : kCzcionkiFaktury) czytajCzcionke(s, k);
    CzcionkaSlotu(SlotCzcionki::FakturaOpisFont).font.setItalic(o.fakturyOpisFontKursywa);
    for (const KluczeNumeru& k : kNumery) {
        NumeracjaDokumentu* n = o.numer(L(k.rodzaj));
        n->przed = Ustawienia::CzytajTekst(s, L(k.przed), L(k.domyslnyPrzed));
        n->po = Ustawienia::CzytajTekst(s, L(k.po), kDomyslnyPo);
        n->ostatniNumer = Ustawienia::CzytajLiczbe(s, L(k.ostatni), 0);
    }
    o.zerujNumeracjeNaPrzelomieRoku = Ustawienia::CzytajBool(s, QStringLiteral("ZerujNumeracjeNaPrzelomieRoku"), true);
    wczytaneFaktury() = true;
}

bool ZapiszOpcjeDruku()
{
    ZapewnijOpcjeDruku();
    if (!wczytaneDruki()) {
        LogEvent(QStringLiteral("Opcje druku - proba zapisu bez odczytu."));
        return false;
    }
    const QString s = kSekcjaDruki;
    TOpcjeDruku& o = OpcjeDruku();
    ZapisGrupowy grupa;
    o.zapisano = teraz();
    Ustawienia::ZapiszTekst(s, QStringLiteral("Zapisano"), o.zapisano);
    Ustawienia::ZapiszLiczbe(s, QStringLiteral("GornyMargines"), o.gornyMargines);
    Ustawienia::ZapiszLiczbe(s, QStringLiteral("DolnyMargines"), o.dolnyMargines);
    Ustawienia::ZapiszLiczbe(s, QStringLiteral("LewyMargines"), o.lewyMargines);
    Ustawienia::ZapiszLiczbe(s, QStringLiteral("PrawyMargines"), o.prawyMargines);
    Ustawienia::ZapiszLiczbe(s, QStringLiteral("StawkaOdsetek"), int(KwotaWGroszach(o.stawkaOdsetek)));
    for (const PoleBool& p : kBoolDruki) Ustawienia::ZapiszBool(s, L(p.klucz), o.*p.pole);
    for (const KluczeCzcionki& k : kCzcionkiDruki) zapiszCzcionke(s, k);
    Ustawienia::ZapiszLiczbe(s, QStringLiteral("CzerwoneTlo"), KolorNaLiczbe(o.czerwoneTlo));
    Ustawienia::ZapiszLiczbe(s, QStringLiteral("Czerwonelinie"), KolorNaLiczbe(o.czerwoneLinie));
    Ustawienia::ZapiszLiczbe(s, QStringLiteral("PrzesuniecieSkladanka.x"), o.przesuniecieSkladanka.x);
    Ustawienia::ZapiszLiczbe(s, QStringLiteral("PrzesuniecieSkladanka.y"), o.przesuniecieSkladanka.y);
    for (auto it = o.przesuniecia.cbegin(); it != o.przesuniecia.cend(); ++it) {
        Ustawienia::ZapiszLiczbe(s, kluczPrzesuniecia(it.key(), true), it.value().x);
        Ustawienia::ZapiszLiczbe(s, kluczPrzesuniecia(it.key(), false), it.value().y);
    }
    return true;
}

bool ZapiszOpcjeFaktur()
{
    ZapewnijOpcjeDruku();
    if (!wczytaneFaktury()) {
        LogEvent(QStringLiteral("Opcje faktur - proba zapisu bez odczytu."));
        return false;
    }
    const QString s = kSekcjaFaktury;
    TOpcjeFaktur& o = OpcjeFaktur();
    ZapisGrupowy grupa;
    o.zapisano = teraz();
    Ustawienia::ZapiszTekst(s, QStringLiteral("Zapisano"), o.zapisano);
    for (const PoleBoolF& p : kBoolFaktury) Ustawienia::ZapiszBool(s, L(p.klucz), o.*p.pole);
    Ustawienia::ZapiszLiczbe(s, QStringLiteral("IleKopii"), o.ileKopii);
    Ustawienia::ZapiszTekst(s, QStringLiteral("FormatNumeru"), o.formatNumeru);
    Ustawienia::ZapiszTekst(s, QStringLiteral("NazwaSWW"), o.nazwaSWW);
    Ustawienia::ZapiszLiczbe(s, QStringLiteral("2GornyMarginesFaktury"), o.gornyMargines);
    Ustawienia::ZapiszLiczbe(s, QStringLiteral("DolnyMarginesFaktury"), o.dolnyMargines);
    Ustawienia::ZapiszLiczbe(s, QStringLiteral("LewyMarginesFaktury"), o.lewyMargines);
    Ustawienia::ZapiszLiczbe(s, QStringLiteral("PrawyMarginesFaktury"), o.prawyMargines);
    for (const KluczeCzcionki& k : kCzcionkiFaktury) zapiszCzcionke(s, k);
    for (const KluczeNumeru& k : kNumery) {
        const NumeracjaDokumentu* n = o.numer(L(k.rodzaj));
        Ustawienia::ZapiszTekst(s, L(k.przed), n->przed);
        Ustawienia::ZapiszTekst(s, L(k.po), n->po);
        Ustawienia::ZapiszLiczbe(s, L(k.ostatni), n->ostatniNumer);
    }
    Ustawienia::ZapiszBool(s, QStringLiteral("ZerujNumeracjeNaPrzelomieRoku"), o.zerujNumeracjeNaPrzelomieRoku);
    return true;
}

bool ZapiszWszystkieOpcje()
{
    ZapisGrupowy grupa;
    const bool a = ZapiszOpcjeDruku();
    const bool b = ZapiszOpcjeFaktur();
    return a && b;
}

QString NastepnyNumerDokumentu(const NumeracjaDokumentu& n, double data)
{
    return NumerDokumentu(n.przed, QString::number(n.ostatniNumer + 1), n.po, data);
}

void ZarejestrujOpcjeDruku()
{
    // The layout of account numbers and the state of the job, for the modules below the engine
    // (the bank account numbers of the business modules).
    UstawZrodloOpcjiNumerowKont([] { return OpcjeNumerowKont{OpcjeDruku().IBANciurkiem, OpcjeDruku().IBANdzielonyCo4}; });
    UstawStanWydruku([] { return TrwaWydruk() && !Wydruk().odRazu; });
    ZarejestrujHak({4, QStringLiteral("opcje druku"),
                    [] {
                        OdlozOdczytOpcjiDruku();
                        return WynikStartu::Dalej;
                    },
                    [] {
                        // Options never used in this run were never read, so nothing of them
                        // can have changed: nothing to save (and no save before the read).
                        if (!OdczytOpcjiDrukuOdlozony()) ZapiszWszystkieOpcje();
                    }});
}

} // namespace qor
