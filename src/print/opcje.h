#pragma once
// The stored options of the print engine: `OpcjeDruku` (general prints, settings section "-Druki")
// and `OpcjeFaktur` (invoices and document numbering, section "-Faktury").
//
// Both records live for the whole run (OpcjeDruku() / OpcjeFaktur() below). At start the defaults
// are set and the two sections are read once (WczytajOpcjeDruku, WczytajOpcjeFaktur), when the
// options or the fonts of their slots are first used (the start hook of ZarejestrujOpcjeDruku puts
// the read off: OdlozOdczytOpcjiDruku); the option windows and the end hook save them, the end hook
// only when they were read in the run. A save before the read writes nothing (stored options are
// never overwritten by defaults) and logs one line in the program's event log instead.
//
// Units: margins in whole millimetres; offsets in tenths of a millimetre; the interest rate as a
// fixed-point amount (Kwota: 24.00 %), stored as whole hundredths of a percent (2400); colours as QColor (stored as the
// Windows colour number, red in the low byte). The fonts are the engine's font slots
// (print/czcionki.h); their colours are written but never read back.
#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>

#include "persistence/zaokraglenie.h"

namespace qor {

// A shift of a form section, in tenths of a millimetre.
struct Przesuniecie {
    int x = 0;
    int y = 0;
    bool operator==(const Przesuniecie&) const = default;
};

struct TOpcjeDruku {
    QString zapisano; // "Zapisano": date and time of the last save (written, never read)
    int gornyMargines = 25, dolnyMargines = 15, lewyMargines = 25, prawyMargines = 15; // mm
    Kwota stawkaOdsetek = KwotaZGroszy(2400);    // "StawkaOdsetek": 24.00 (percent) as a fixed-point amount
    bool inteligentny = false;                   // "Inteligentny": form cell rows grow to the text
    bool dziurkiDziurkacza = true;               // "Dziurki Dziurkacza": punch-hole guide on office prints
    bool kp3 = false;                            // "KP3": cash receipts in three copies
    bool adresPomocniczyBezPolskichLiter = true; // "ADresPomocniczyBezPolskichLiter"
    bool zusLogo = false;                        // "ZusLogo"
    bool opisFontKursywa = true;                 // "OpisFontKursywa"
    QColor czerwoneTlo = QColor(255, 225, 225);  // "CzerwoneTlo" (14803455)
    QColor czerwoneLinie = QColor(255, 0, 0);    // "Czerwonelinie" (255)
    bool elixir = false;                         // "Elixir": plain-paper transfer, sections A and B only
    bool czerwoneWielkieLitery = true;           // "CzerwoneWielkieLitery"
    bool kontoPoStaremuDzielone = false;         // "KontoPoStaremuDzielone"
    bool przelewSlownieBezGroszy = false;        // "PrzelewSlownieBezGroszy"
    bool IBANciurkiem = false;                   // "IBANciurkiem": account numbers without spaces
    bool IBANdzielonyCo4 = true;                 // "IBANdzielonyCo4": account numbers in groups of four
    bool drukujX = false;                        // "DrukujX"
    bool drukujPolaNaSile = true;                // "DrukujPolaNaSile"
    bool drukujZnaczniki = false;                // "DrukujZnaczniki"
    bool znacznikiTylkoDlaBanku = true;          // "ZnacznikiTylkoDlaBanku"
    bool drukujNIPzleceniodawcy = false;         // "DrukujNIPzleceniodawcy"
    bool drukujNIPodbiorcy = false;              // "DrukujNIPodbiorcy"
    bool formularzeDomyslnie = false;            // "FormularzeDomyslnie"
    Przesuniecie przesuniecieSkladanka;          // "PrzesuniecieSkladanka.x/.y"
    // The offset family, by "prefix.section" ("Przesuniecie.LG", "PrzesuniecieZUS.PD", ...); every
    // name of NazwyPrzesuniec() is present.
    QMap<QString, Przesuniecie> przesuniecia;

    TOpcjeDruku();
    static QStringList NazwyPrzesuniec();
};

// A document kind of the numbering ("Fa", "FaEksport", "DD", "Rku", "WZ", "PZ", "KP", "KW",
// "KorIn", "KorOut", "UM").
struct NumeracjaDokumentu {
    QString rodzaj;
    QString przed; // pattern before the number ("\"FV/\"")
    QString po;    // pattern after the number ("\"/\"yyyy")
    int ostatniNumer = 0;
};

struct TOpcjeFaktur {
    QString zapisano;
    bool naFakturzeWszystkieDostepneDane = false;
    bool nieDrukujPlatnosciGotowkowejNatychmiast = true;
    bool dziurkiDziurkacza = true;
    bool kopiaDoOdeslania = false;
    bool pytajONazwiskoOdbiorcy = true;
    int ileKopii = 1;
    bool bezNapisuOryginalKopia = true;
    bool zawszeNaCalejStronie = true;
    bool pouczenia = true;
    bool nabywcaOdGory = false;
    bool kopiaPierwsza = false;
    bool podpisNaRachunku = false;
    bool upoVatKopiaDoPodpisu = true;
    bool platnoscNaDole = false;
    bool stanyMagazynowe = true;
    bool walutowe = false;
    bool tylkoRachunki = false;
    bool fakturyMP = false;
    bool drukujKodyTowarow = false;
    bool stronaAdresowa = false, stronaAdresowaLewa = false, stronaAdresowaDL = true, stronaAdresowaSrodek = false;
    bool fakturyWstecz = true;
    bool fakturyOpisFontKursywa = true;
    QString formatNumeru = QStringLiteral("0/mm/yyyy");
    QString nazwaSWW = QStringLiteral("SWW/PKWiU");
    int gornyMargines = 25, dolnyMargines = 15, lewyMargines = 25, prawyMargines = 15; // mm
    QList<NumeracjaDokumentu> numeracja;                                               // the eleven kinds, in the order above
    bool zerujNumeracjeNaPrzelomieRoku = true;

    TOpcjeFaktur();
    NumeracjaDokumentu* numer(const QString& rodzaj);
};

// The options in memory (process-wide).
TOpcjeDruku& OpcjeDruku();
TOpcjeFaktur& OpcjeFaktur();

inline const QString kSekcjaDruki = QStringLiteral("-Druki");
inline const QString kSekcjaFaktury = QStringLiteral("-Faktury");

// Sets every default (fonts of the slots included) and marks the options as not read.
void UstawDomyslneOpcjeDruku();
// Reads the sections, each key with the value in memory as its default (except the fixed defaults
// of the interest rate, the marks, the offsets, the last numbers and the number patterns).
void WczytajOpcjeDruku();
void WczytajOpcjeFaktur();
bool OpcjeDrukuWczytane();
bool OpcjeFakturWczytane();
// Sets the defaults and marks both sections to be read at the first use of the options or of the
// fonts of their slots (ZapewnijOpcjeDruku, which OpcjeDruku(), OpcjeFaktur(), CzcionkaSlotu() and
// the saves call). OdczytOpcjiDrukuOdlozony: the read is still put off (nothing used yet).
void OdlozOdczytOpcjiDruku();
bool OdczytOpcjiDrukuOdlozony();
void ZapewnijOpcjeDruku();
// Writes every key of the section, "Zapisano" first. Before the read: nothing written, the line
// "Opcje druku - proba zapisu bez odczytu." / "Opcje faktur - proba zapisu bez odczytu." logged;
// returns false then.
bool ZapiszOpcjeDruku();
bool ZapiszOpcjeFaktur();
bool ZapiszWszystkieOpcje();

// The next number of a document kind as it will print, dated `data` (day number).
QString NastepnyNumerDokumentu(const NumeracjaDokumentu& n, double data);

// Windows colour number (red in the low byte) and back.
int KolorNaLiczbe(const QColor& k);
QColor LiczbaNaKolor(int v);

// Start hook (step 4: both sections to be read at first use) and end hook (save both when read).
void ZarejestrujOpcjeDruku();

} // namespace qor
