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
class QSpinBox;
class QStatusBar;
class QToolButton;
class QWidget;
class TqorHTMListbox;
class TqorPanel;

namespace qor::mapa {
class TObrazMapy;
class TStanMapy;
}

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
    QSpinBox* rceSkala = nullptr;
    QPushButton* bWczytajPowiaty = nullptr;  // "Wczytaj powiaty"
    QPushButton* bRefillDane = nullptr;      // "RefillDane"
    QPushButton* bZapiszPowiaty = nullptr;   // "zapisz powiaty"
    QPushButton* bOdczytajPowiaty = nullptr; // "odczytaj powiaty"
    std::unique_ptr<qor::mapa::TListaWyboru> pd;
    std::unique_ptr<qor::mapa::TListaWyboru> pdMiastaGminy;
    QMenu* pm = nullptr;
    QWidget* scrTresc = nullptr; // the scrolled surface of `scr`: the map, pTrack, the labels
    QWidget* pLegenda = nullptr; // the legend panel over the map area's corner (legenda.h), hidden
    // The status bar at the bottom: the county under the mouse (county, seat, voivodeship) and
    // the scale, and what the last search found.
    QStatusBar* sbStan = nullptr;
    QLabel* lbPodMysza = nullptr;
    QLabel* lbSkala = nullptr;
    QLabel* lbSzukanie = nullptr;

    // Main menu.
    QMenu* Plik1 = nullptr;                     // "&Plik"
    QMenu* Widok1 = nullptr;                    // "&Widok"
    QMenu* Szukaj1 = nullptr;                   // "&Szukaj"
    QMenu* Pomoc1 = nullptr;                    // "Pomo&c"
    QAction* Odswiezdane1 = nullptr;            // "&Odśwież dane" Ctrl+R
    QAction* Zachowajwszystkiedane1 = nullptr;  // "Zac&howaj wszystkie dane" Ctrl+S
    QAction* Zapiszdopliku1 = nullptr;          // "Zapisz do pliku..."
    QAction* Drukujmape1 = nullptr;             // "Drukuj mapę..." Ctrl+Shift+P
    QAction* Wyjscie1 = nullptr;                // "&Wyjście" Ctrl+Q
    QAction* KopiujdoSchowka1 = nullptr;        // "&Kopiuj do Schowka" Ctrl+C
    QMenu* Skala1 = nullptr;                    // "&Skala"
    QActionGroup* grupaSkali = nullptr;         // its items, tags (data) 5, 10, 20, 30, 40, 50
    QAction* Dopasujdookna1 = nullptr;          // "Dopasuj do okna" Ctrl+9
    QAction* Powieksz1 = nullptr;               // "Powiększ" Ctrl++ (and Ctrl+=)
    QAction* Pomniejsz1 = nullptr;              // "Pomniejsz" Ctrl+-
    QAction* Pokaznamapienazwypowiatow1 = nullptr;       // Ctrl+P
    QAction* Ukryjnazwypowiatow1 = nullptr;              // Ctrl+U
    QAction* Pokazujautomatycznienastarcie1 = nullptr;   // check item
    QAction* Nazwamiastazamiastnazwypowiatu1 = nullptr;  // check item, checked by default
    QAction* Legenda1 = nullptr;                         // "Legenda", check item: the panel pLegenda
    QAction* Listapowiatow1 = nullptr;          // "Lista powiatów" Ctrl+L
    QAction* Znajdzmiejscowosc1 = nullptr;      // "Znajdź miejscowość..." F3
    QAction* Rozpoznajkod1 = nullptr;           // "Rozpoznaj kod..." Alt+F3
    QAction* Pokazlistewszystkichmiastigmin1 = nullptr; // F5
    QAction* Zaznacztenpowiat1 = nullptr;       // "&Zaznacz ten powiat"
    QAction* Ustawsrodeknamapie1 = nullptr;     // hidden, disabled
    QAction* Podrecznik1 = nullptr;             // F1: the manual at the page of the current window
    QAction* Aktualizacja1 = nullptr;           // Ctrl+A
    QAction* Kontakttechniczny1 = nullptr;
    QAction* Oprogramie1 = nullptr;
    // Pop-up menu `pm`.
    QAction* pmOdswiezdane = nullptr;
    QAction* pmZachowajwszystkiedane = nullptr;
    QAction* pmAwaryjneodswiezenie = nullptr;   // hidden, disabled: Odswiez(true)
    QAction* pmUstawsrodeknamapie = nullptr;    // hidden, disabled
    QAction* pmZaznacztenpowiat = nullptr;
    QAction* pmPokazlistewszystkichmiastigmin = nullptr;


    // Makes every component of `okno`; the map view shows `stan`. `filtr` receives the events of
    // the edits, the combo box and the lists (keys and double clicks handled by the window).
    void Zbuduj(QMainWindow* okno, qor::mapa::TStanMapy& stan, QObject* filtr);

private:
    void zbudujLewaKolumne(QMainWindow* okno, QObject* filtr);
    void zbudujMape(QMainWindow* okno, qor::mapa::TStanMapy& stan);
    void zbudujMenu(QMainWindow* okno);
    void zbudujPasekStanu(QMainWindow* okno);
};
