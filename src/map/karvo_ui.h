#pragma once
// The layout of the main window TeKarvo: every component, named as in the window's design, made
// and placed by `Zbuduj`. Nothing here acts: the window connects the components to its commands.
//
// Left column `qorPanel1` (on a scrolled surface): `pLogo`, the search panel `pSzukaj` (`eKod`,
// `bSzukajKodu`, `eSzukaj`, `bSzukaj`), the info labels `lbInfo1`..`lbInfo3` and the information
// panel `pInfo` (`lu`, `lbMiasta`, `lbGminy`, `mInfo`). The rest is the map area `scr`: the map
// view `Image1` (mapa_obraz.h) on the scrolled surface `scrTresc`, with the hidden `pTrack`,
// `mLinie`, `rceSkala` and the four maintenance buttons. The menu bar (`Plik1`, `Widok1`,
// `Szukaj1`, `Pomoc1`) and the pop-up menu `pm`.
//
// A module that adds a command to the window adds its action here (in the menu it belongs to)
// and connects it in TeKarvo.
#include <QString>

#include <memory>

#include "map/lista_wyboru.h"
#include "ui/qorLuEd.h"

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMainWindow;
class QMenu;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QDoubleSpinBox;
class QStatusBar;
class QToolButton;
class QWidget;
class TqorHTMListbox;
class TqorPanel;

namespace qor::mapa {
class TObrazMapy;
class TStanMapy;
} // namespace qor::mapa

struct UiKarvo {
    TqorPanel* qorPanel1 = nullptr;
    QLabel* pLogo = nullptr;
    TqorPanel* pSzukaj = nullptr;
    TqorLuEdit* eKod = nullptr;
    QToolButton* bSzukajKodu = nullptr;
    TqorLuEdit* eSzukaj = nullptr;
    QToolButton* bSzukaj = nullptr;
    QLabel* lbInfo1 = nullptr;
    QLabel* lbInfo2 = nullptr;
    QLabel* lbInfo3 = nullptr;
    TqorPanel* pInfo = nullptr;
    TqorLuCombo* lu = nullptr;
    TqorHTMListbox* lbMiasta = nullptr;
    TqorHTMListbox* lbGminy = nullptr;
    QPlainTextEdit* mInfo = nullptr;
    QScrollArea* scr = nullptr;
    qor::mapa::TObrazMapy* Image1 = nullptr;
    QFrame* pTrack = nullptr;
    QPlainTextEdit* mLinie = nullptr;
    QDoubleSpinBox* rceSkala = nullptr;      // the scale value (a fraction only when fitted)
    QPushButton* bWczytajPowiaty = nullptr;  // "Wczytaj powiaty"
    QPushButton* bRefillDane = nullptr;      // "RefillDane"
    QPushButton* bZapiszPowiaty = nullptr;   // "zapisz powiaty"
    QPushButton* bOdczytajPowiaty = nullptr; // "odczytaj powiaty"
    std::unique_ptr<qor::mapa::TListaWyboru> pd;
    std::unique_ptr<qor::mapa::TListaWyboru> pdMiastaGminy;
    QMenu* pm = nullptr;
    QWidget* scrTresc = nullptr;    // the scrolled surface of `scr`: the map, pTrack, the labels
    QWidget* pLegenda = nullptr;    // the legend panel over the map area's corner (legenda.h), hidden
    QWidget* ramkaFokusu = nullptr; // the frame round the map area while the map has the focus
    // The status bar at the bottom: the county under the mouse (county, seat, voivodeship) and
    // the scale, and what the last search found.
    QStatusBar* sbStan = nullptr;
    QLabel* lbPodMysza = nullptr;
    QLabel* lbSkala = nullptr;
    QLabel* lbSzukanie = nullptr;

    // Main menu.
    QMenu* Plik1 = nullptr;                             // "&Plik"
    QMenu* Widok1 = nullptr;                            // "&Widok"
    QMenu* Szukaj1 = nullptr;                           // "&Szukaj"
    QMenu* Pomoc1 = nullptr;                            // "Pomo&c"
    QAction* aOdswiezDane = nullptr;                    // "&Odśwież dane" Ctrl+R
    QAction* aZachowajDane = nullptr;                   // "Zac&howaj wszystkie dane" Ctrl+S
    QAction* aZapiszDoPliku = nullptr;                  // "Zapisz do pliku..."
    QAction* aDrukujMape = nullptr;                     // "Drukuj mapę..." Ctrl+Shift+P
    QAction* aWyjscie = nullptr;                        // "&Wyjście" Ctrl+Q
    QAction* aKopiujDoSchowka = nullptr;                // "&Kopiuj do Schowka" Ctrl+C
    QMenu* Skala1 = nullptr;                            // "&Skala"
    QActionGroup* grupaSkali = nullptr;                 // its items, tags (data) 5, 10, 20, 30, 40, 50
    QAction* aDopasujDoOkna = nullptr;                  // "Dopasuj do okna" Ctrl+9
    QAction* aPowieksz = nullptr;                       // "Powiększ" Ctrl++ (and Ctrl+=)
    QAction* aPomniejsz = nullptr;                      // "Pomniejsz" Ctrl+-
    QAction* aPokazEtykiety = nullptr;                  // Ctrl+P
    QAction* aUkryjEtykiety = nullptr;                  // Ctrl+U
    QAction* Pokazujautomatycznienastarcie1 = nullptr;  // check item
    QAction* Nazwamiastazamiastnazwypowiatu1 = nullptr; // check item, checked by default
    QAction* aLegenda = nullptr;                        // "Legenda", check item: the panel pLegenda
    QAction* aListaPowiatow = nullptr;                  // "Lista powiatów" Ctrl+L
    QAction* aZnajdzMiejscowosc = nullptr;              // "Znajdź miejscowość..." F3
    QAction* aRozpoznajKod = nullptr;
    QAction* aPoleMiejscowosci = nullptr; // "Przejdź do pola Miasto" Ctrl+F: the focus to eSzukaj           // "Rozpoznaj kod..." Alt+F3
    QAction* aListaMiastIGmin = nullptr;  // F5
    QAction* aZaznaczTenPowiat = nullptr; // "&Zaznacz ten powiat"
    QAction* aUstawSrodek = nullptr;      // hidden, disabled
    QAction* aPodrecznik = nullptr;       // F1: the manual at the page of the current window
    QAction* aAktualizacja = nullptr;     // Ctrl+A
    QAction* aKontaktTechniczny = nullptr;
    QAction* aOProgramie = nullptr;
    // Pop-up menu `pm`.
    QAction* pmOdswiezDane = nullptr;
    QAction* pmZachowajDane = nullptr;
    QAction* pmAwaryjneOdswiezenie = nullptr; // hidden, disabled: Odswiez(true)
    QAction* pmUstawSrodek = nullptr;         // hidden, disabled
    QAction* pmZaznaczTenPowiat = nullptr;
    QAction* pmListaMiastIGmin = nullptr;


    // Makes every component of `okno`; the map view shows `stan`. `filtr` receives the events of
    // the edits, the combo box and the lists (keys and double clicks handled by the window).
    void Zbuduj(QMainWindow* okno, qor::mapa::TStanMapy& stan, QObject* filtr);

private:
    void zbudujLewaKolumne(QMainWindow* okno, QObject* filtr);
    void zbudujMape(QMainWindow* okno, qor::mapa::TStanMapy& stan);
    void zbudujMenu(QMainWindow* okno);
    void zbudujPasekStanu(QMainWindow* okno);
};
