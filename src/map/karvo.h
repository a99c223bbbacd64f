#pragma once
// TeKarvo: the main window with the map of Poland.
//
// Left column `qorPanel1`: `pLogo`, the search panel `pSzukaj` (`eKod`, `bSzukajKodu`, `eSzukaj`,
// `bSzukaj`), the info labels `lbInfo1`..`lbInfo3` and the information panel `pInfo` (`lu`,
// `lbMiasta`, `lbGminy`, `mInfo`). The rest is the map area `scr`: the image control `Image1`
// (mapa_obraz.h) on the scrolled surface `Powierzchnia()`, with the hidden `pTrack`, `mLinie`,
// `rceSkala` and the four maintenance buttons.
//
// The map state: the current county `Biezacy()`, the last mouse position in picture coordinates
// (`OstatniX`, `OstatniY`) and the scale `SkalaBiezaca()` held in `rceSkala` (10 = 1:1).
//
// County labels are children of `Powierzchnia()` whose object name contains "lab_" and whose
// dynamic property "powiat" holds the county (`quintptr` of the TPowiat); `UstawSkale` moves them.
//
// Options are kept under "Software\QOR\Orba\Opcje" (current user): "Left", "Top", "Width",
// "Height", "Maximized", "rceSkala.Value", "pdMiastaGminy.Width",
// "Pokazujautomatycznienastarcie1.Checked", "Nazwamiastazamiastnazwypowiatu1.Checked".
#include <QMainWindow>
#include <QString>

#include <memory>

#include "map/lista_wyboru.h"
#include "ui/qorLuEd.h"

class QAction;
class QActionGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;
class TqorHTMListbox;
class TqorPanel;
class TPowiat;
class TWojewodztwo;

namespace qor::mapa {
class TObrazMapy;
}

class TeKarvo : public QMainWindow {
    Q_OBJECT
public:
    explicit TeKarvo(QWidget* parent = nullptr);
    ~TeKarvo() override;

    // --- the map (mapa_obraz.h for the picture) -------------------------------------------
    int SkalaBiezaca() const;
    // Changes the scale (5, 10, 20, 30, 40, 50 from the menu; 1..50 accepted) and moves labels.
    void UstawSkale(int s);
    // Hit test at picture coordinates after the red fill.
    TPowiat* PowiatPodPunktem(int x, int y) const;
    // Marks the given county, or every county of the given voivodeship (county wins), unmarks
    // the rest and shows "%d zazn." in lbInfo1. Returns the number marked.
    int Zaznacz(TWojewodztwo* w, TPowiat* p);
    void OdmalujPowiat(TPowiat* p);
    void Odmaluj();
    // Makes a county current: marks it, shows its texts, selects it in `lu`, scrolls to it.
    void UstawPowiat(TPowiat* p);
    TPowiat* Biezacy() const { return biezacy_; }
    // The mouse-move handler: `prawdziwyRuch` false is the click path (uses OstatniX/OstatniY).
    void MapaRuch(bool prawdziwyRuch, Qt::KeyboardModifiers stan, Qt::MouseButtons przyciski, QPoint kontrolka);
    void ZaznaczTenPowiat(); // "Zaznacz ten powiat" and a click on the map
    int OstatniX = 0;
    int OstatniY = 0;

    // Refills `lu` and the placing list `pd` (all counties when `wszystkie`).
    void Odswiez(bool wszystkie = false);
    // The information texts of a county (none: the empty texts).
    void PokazInformacje(TPowiat* p);
    // The combo's change handler.
    void luChange();
    // The towns and communes of a county into lbMiasta/lbGminy.
    void DodajListyPowiatu(TPowiat* p);
    // What `lu` item `i` refers to.
    qor::mapa::ObiektMapy ObiektPozycji(int i) const;
    int PozycjaObiektu(const qor::mapa::ObiektMapy& o) const;

    // The picture as it is now (for export and tests).
    const QImage& Obraz() const;
    qor::mapa::TObrazMapy* ObrazMapy() const { return Image1; }
    // The scrolled surface the map, pTrack and labels lie on.
    QWidget* Powierzchnia() const { return powierzchnia_; }
    // Whether the window has run its first show.
    bool Pokazane() const { return pokazane_; }

    // --- components (named as in the window's design) ------------------------------------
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

    // Main menu.
    QAction* Odswiezdane1 = nullptr;            // "&Odśwież dane" Ctrl+R
    QAction* Zachowajwszystkiedane1 = nullptr;  // "Zac&howaj wszystkie dane" Ctrl+S
    QAction* Zapiszdopliku1 = nullptr;          // "Zapisz do pliku..."
    QAction* Wyjscie1 = nullptr;                // "&Wyjście"
    QAction* KopiujdoSchowka1 = nullptr;        // "&Kopiuj do Schowka" Ctrl+C
    QMenu* Skala1 = nullptr;                    // "&Skala"
    QActionGroup* grupaSkali = nullptr;         // its items, tags (data) 5, 10, 20, 30, 40, 50
    QAction* Pokaznamapienazwypowiatow1 = nullptr;       // Ctrl+P
    QAction* Ukryjnazwypowiatow1 = nullptr;              // Ctrl+U
    QAction* Pokazujautomatycznienastarcie1 = nullptr;   // check item
    QAction* Nazwamiastazamiastnazwypowiatu1 = nullptr;  // check item, checked by default
    QAction* Listapowiatow1 = nullptr;          // "Lista powiatów" Ctrl+L
    QAction* Znajdzmiejscowosc1 = nullptr;      // "Znajdź miejscowość..." F3
    QAction* Rozpoznajkod1 = nullptr;           // "Rozpoznaj kod..." Alt+F3
    QAction* Pokazlistewszystkichmiastigmin1 = nullptr; // F5
    QAction* Zaznacztenpowiat1 = nullptr;       // "&Zaznacz ten powiat"
    QAction* Ustawsrodeknamapie1 = nullptr;     // hidden, disabled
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

    // Handlers of commands built elsewhere (search, towns list, labels, placing, builder,
    // online services). Each is one slot, connected to its menu items and buttons.
public Q_SLOTS:
    void bSzukajKoduClick();          // postal-code search, no query dialog
    void RozpoznajKodClick();         // postal-code search with the query dialog
    void bSzukajClick();              // place-name search, no query dialog
    void ZnajdzMiejscowoscClick();    // place-name search with the query dialog
    void PokazListeMiastIGminClick(); // towns and communes list
    void PokazEtykietyClick();        // show county labels
    void UkryjEtykietyClick();        // remove county labels
    void NazwaMiastaClick();          // after toggling "Nazwa miasta zamiast nazwy powiatu"
    void UstawSrodekClick();          // placing command
    void WczytajPowiatyClick();       // county data builder
    void ZapiszPunktyClick();         // write "punkty.dat"
    void OdczytajPunktyClick();       // read "punkty.dat"
    void AktualizacjaClick();
    void KontaktTechnicznyClick();
    void OProgramieClick();

    void ZachowajWszystkieDaneClick();
    void ZapiszDoPlikuClick();
    void KopiujDoSchowkaClick();
    void ListaPowiatowClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void zbudujLewaKolumne();
    void zbudujMape();
    void zbudujMenu();
    void pierwszePokazanie();
    void wczytajOpcje();
    void zapiszOpcje();
    void zmianaSkali(); // the scale-change handler
    void dopasujListy();
    void luCtrlEnter();
    void lbMiastaDblClick();
    void mInfoDblClick();

    QWidget* powierzchnia_ = nullptr;
    TPowiat* biezacy_ = nullptr;
    bool pokazane_ = false;
    bool opcjeZapisane_ = false;
};
