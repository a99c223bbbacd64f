#pragma once
// The application framework without windows: the application step of start-up
// (single instance, clock, help file, names, other running programs, command-line switches),
// the error display for user actions. The windows' part (the Qt application object, the
// standard colours, the splash, the cursors and the framework's start hooks) is app/okna.
#include <QCoreApplication>
#include <QDate>
#include <QObject>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

#include "app/nazwa_aplikacji.h"
#include "persistence/start.h"

namespace qor {

// Shows an error of a user action: qor::Blad with its own text (a leading "%" gives the stop
// picture), any other exception as "%" + its description.
void PokazBlad(const std::exception& e);
void PokazNieznanyBlad();

// ---- command line ----------------------------------------------------------------------
// The program's arguments after its own path, joined by spaces (the program's path is left
// out: on Linux it holds slashes that would look like switches).
QString LiniaPolecen();
void UstawLiniePolecen(const QString& linia); // tests; a null text: the real arguments again
// Switches are case-insensitive substrings of the whole command line.
bool JestPrzelacznik(const QString& przelacznik);

// ---- framework texts and state ---------------------------------------------------------
QString RodzinaProduktow(); // the product-family caption: "Programy QOR"
QString NazwaProgramu();    // the program caption (Produkt once start-up began)
void UstawNazweProgramu(const QString& n);
QString PlikPomocy();   // the help file found by the application step
QString SymbolWaluty(); // "zł" (the application step also sets the date separator to "-")
// Whether the program entry shows the main window (off after an ending switch).
bool AutomatyczniePokazOknoGlowne();
void UstawAutomatycznePokazanie(bool);

// ---- the parts of the application step ---------------------------------------------------

// The single-instance marker of a program file: a file in the user's runtime folder holding the
// program's file and the id of the process that wrote it. A marker whose process no longer runs
// (a crash, a kill) is stale: `istnieje` removes it and answers false.
class ZnacznikInstancji {
public:
    explicit ZnacznikInstancji(const QString& plikProgramu);
    bool istnieje() const;
    bool dodaj();
    void usun();
    QString plik() const { return plik_; }

private:
    QString program_;
    QString plik_;
};

// The text of the duplicate-copy question.
QString TekstPytaniaOKopii(const QString& plikProgramu, const QString& nazwaProgramu);
// The earliest date the program accepts (9 October 2002).
QDate NajwczesniejszaData();
bool ZegarPoprawny(const QDate& dzis);
QString TekstZlejDaty();
// Looks up the help file (INI "Plik Pomocy"/"Plik", else "qor.hlp" in the program's folder and
// its subfolders) and writes the result back.
QString ZnajdzPlikPomocy();
// The help file's search below the program folder: its "doc" and "pomoc" subfolders (any letter
// case) and their subfolders, breadth first, at most three levels deep and 200 folders, links
// not followed; empty when none holds "qor.hlp".
QString SzukajPomocyWPodfolderach(const QString& folder);
// The HTML manual's index below a folder ("pomoc/index.html", the folder's name in any letter
// case); the help file lookup takes it when no "qor.hlp" is found. Empty when there is none.
QString ZnajdzPodrecznik(const QString& folder);

// Other running programs of the maker. `pytaj`: ask whether to go on; `zakonczPrzyOdmowie`:
// a refusal asks the program to end (ZadanoZakonczenia). Result as the framework's: with the
// question, true only after a refusal; without it, true whenever such programs run.
bool InneProgramy(bool pytaj, bool zakonczPrzyOdmowie);
bool ZadanoZakonczenia();
// The program files of all running processes of the user (from /proc/*/exe).
QStringList SciezkiProcesow();
// Lists the running processes on another processor (app/praca_obok.h); the next SciezkiProcesow()
// takes that list, waiting for it if need be, instead of looking again. The program's start calls
// it a few milliseconds before the application step needs the list.
void ZacznijSciezkiProcesow();
// The running-programs list made of such paths: while the list is still empty, the running
// program's own file is left out; any other path is added unless an entry already begins with it
// (both compared without regard to case).
QStringList FiltrujUruchomione(const QStringList& sciezki, const QString& program);
// The running programs (FiltrujUruchomione of SciezkiProcesow and the program's file).
QStringList ListaUruchomionych();
// The same into a list; true when the list is not empty.
bool ListaUruchomionych(QStringList& lista);
void UstawListeUruchomionych(std::function<QStringList()> f); // tests
// Ends of file names (without regard to case; a leading "/" ties a name to the whole file name)
// never counted as other programs of the maker: the built-in list plus the setting
// "Programy pominięte" of section "Systemowe" (names separated by ";").
QStringList ProgramyPominiete();

// Windows of the ending switches ("/instaluj", "/about", "/ustawienia", "/kopiezapasowe",
// "/usuwator"), registered by the modules that build them; a switch without a window ends the
// program with a message.
void ZarejestrujOknoPrzelacznika(const QString& przelacznik, std::function<void()> okno);
// The hand-over to the running copy: when the single-instance marker exists, the application
// step first gives the program's arguments to this function (registered by the module that
// serves the running copy's commands); true means the running copy took them and came to the
// front, and the program ends (PrzekazanoKopii) without the duplicate-copy question. Without it,
// or when it returns false (no copy answered in time), the question is asked.
void UstawPrzekazanieKopii(std::function<bool(const QStringList& argumenty)> f);
// The desktop shortcut check of "/pierwszyraz", registered by its module.
void UstawSprawdzanieSkrotow(std::function<void()> f);
// The uninstaller window, registered by the setup module, so that the windows that open it
// (the About window, the installer) need not know its module. PokazUsuwatorZarejestrowany shows
// it modally and returns false when no uninstaller is registered.
void UstawOknoUsuwatora(std::function<void()> okno);
bool JestOknoUsuwatora();
bool PokazUsuwatorZarejestrowany();

// Ends the program at once, saving no list: the end hooks run, what the open groups of writes
// collected is written (the program may be inside the start-up's group), and the process ends.
// For every early end (after a restore, before an update's installer).
[[noreturn]] void ZakonczNatychmiast(int kod = 0);

// How the application step ended.
enum class KoniecKrokuAplikacji { Dalej, OdmowaKopii, ZlaData, InnyProgram, Przelacznik, PrzekazanoKopii };
// The application step itself (start hook of step 6).
WynikStartu KrokAplikacji();
KoniecKrokuAplikacji JakZakonczylSieKrok();
// Its end hook.
void KoniecAplikacji();

// The object the application step creates first and frees at its end (the windows' part sets
// it: tQorApplication, app/okna/okna_aplikacji.h); none without it.
void UstawTworceObiektuAplikacji(std::function<std::unique_ptr<QObject>()> f);
// Called by the program entry once the main window shows: restores the cursor of start-up
// (the busy cursor of step 5, set through the persistence layer's cursor, persistence/obsluga_splash.h).
void KoniecStartu();
// The cursor of start-up was already taken away (an error reset the cursors).
void ZapomnijKursorStartu();

} // namespace qor
