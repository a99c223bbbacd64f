#pragma once
// TeKarvo: the main window with the map of Poland, the shell around the map state.
//
// Three layers:
//   the map state   TStanMapy (model/stan_mapy.h, no widgets): the picture at 1:1, the current
//                   county, the marks, the hit test and the fill-and-restore rule
//   the views       the map view `Image1` (mapa_obraz.h) draws the state and feeds it the mouse;
//                   the info panel (panel_informacji.h) shows its texts from the state's signals
//   the shell       this window: the layout (karvo_ui.h, one structure `UiKarvo` with every
//                   component), menus and actions, the combo box and its lists, the options, and
//                   the adapters through which the search, the towns list, the labels and the
//                   command interface reach the window (karvo_adaptery.h)
//
// The shell follows the state: when another county becomes current it selects it in `lu` and
// scrolls the map to it; when the tree is replaced it drops everything that names a county
// (the combo box, both pick lists, the labels).
//
// Options are kept under "Software\QOR\Orba\Opcje" (current user): "Left", "Top", "Width",
// "Height", "Maximized", "rceSkala.Value", "Widok.SrodekX", "Widok.SrodekY", "Widok.Dopasowany",
// "pdMiastaGminy.Width", "pdMiastaGminy.Height",
// "pd.Width", "pd.Height",
// "Pokazujautomatycznienastarcie1.Checked", "Nazwamiastazamiastnazwypowiatu1.Checked".
#include <QMainWindow>
#include <QString>

#include <memory>
#include <optional>

#include "map/druk_mapy.h"
#include "map/karvo_ui.h"
#include "map/lista_wyboru.h"
#include "map/model/nawigacja.h"

class QCompleter;
class TPowiat;
class TWojewodztwo;

namespace qor::mapa {
class AdapterKarvo;
class CelPolecenDde;
class OknoEtykiet;
class OknoListyMiast;
class OknoSzukania;
class TObrazMapy;
class TNawigacjaMapy;
class TObszaryMapy;
class TPanelInformacji;
class TStanMapy;
enum class KoniecSzukania;
} // namespace qor::mapa

class TeKarvo : public QMainWindow, private UiKarvo {
    Q_OBJECT
    // First of the members: the references below are bound to it.
    std::unique_ptr<qor::mapa::TStanMapy> stan_;

public:
    explicit TeKarvo(QWidget* parent = nullptr);
    ~TeKarvo() override;

    // The layout, for the window's adapters and for tests; nothing else reaches the widgets.
    const UiKarvo& Ui() const { return *this; }

    // --- the map state, its navigation and its views -----------------------------------------
    qor::mapa::TStanMapy& Stan() const { return *stan_; }
    qor::mapa::TPanelInformacji& Panel() const { return *panel_; }
    // What the view shows: the scale, the offset, fitting (model/nawigacja.h).
    qor::mapa::TNawigacjaMapy& Nawigacja() const { return *nawigacja_; }

    // The whole part of the scale value (`rceSkala`); the value itself is a fraction only while
    // the view is fitted to the window.
    int SkalaBiezaca() const;
    double Skala() const;
    // Changes the scale (5, 10, 20, 30, 40, 50 from the menu; 1..50 accepted) and moves labels.
    void UstawSkale(double s);
    // Zooming by steps (TNawigacjaMapy::KrokiSkali): `kroki` > 0 in, < 0 out, keeping the
    // picture point under `wokol` (surface coordinates of the map) where it is on the screen;
    // without a point, around the middle of what is shown.
    void Powieksz(int kroki, std::optional<QPoint> wokol = std::nullopt);
    // "Dopasuj do okna": the whole map as large as the map area allows; it stays fitted (and
    // fits again when the window's size changes) until the scale is changed otherwise.
    void DopasujDoOkna();
    // The pixels of a county on the map (every part), for the labels' priority.
    int PolePowiatu(const TPowiat* p) const;
    // The county under a point of the map's surface, found without painting (model/obszary.h).
    TPowiat* PowiatPod(QPoint naPowierzchni) const;
    // The text of the status bar for the county under the mouse: "powiat bolesławiecki, siedziba:
    // Bolesławiec, województwo dolnośląskie" ("Wrocław, miasto na prawach powiatu, ..."); empty
    // for none.
    static QString OpisWPasku(const TPowiat* p);
    // Scrolls so that the picture point `naObrazie` (pixels at 1:1) is at `wWidoku` of the viewport.
    void PrzewinTak(QPointF naObrazie, QPoint wWidoku);

    // The state's rules, as the window's users call them (model/stan_mapy.h).
    TPowiat* PowiatPodPunktem(int x, int y) const;
    int Zaznacz(TWojewodztwo* w, TPowiat* p);
    void OdmalujPowiat(TPowiat* p);
    void Odmaluj();
    void UstawPowiat(TPowiat* p);
    TPowiat* Biezacy() const;
    void ZaznaczTenPowiat(); // "Zaznacz ten powiat" and a click on the map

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
    // The first refresh of the lists (the combo, the placing list, the completion list) and of the
    // labels shown at start is due after the first paint of the window; this makes it at once
    // when something needs the lists before (a command, the user in the combo or the place field).
    void ZapewnijListy() const;

    // The picture as it is now (for export and tests).
    const QImage& Obraz() const;
    // The map as the view shows it at the current scale: the picture, the marks and the red
    // county, the labels shown (the PNG export).
    QImage ObrazWidoku() const;
    // The map as printed: the picture, the labels when shown, the current county's description.
    qor::mapa::WydrukMapy DoWydruku() const;
    qor::mapa::TObrazMapy* ObrazMapy() const { return Image1; }
    // The scrolled surface the map, pTrack and labels lie on.
    QWidget* Powierzchnia() const { return scrTresc; }
    // Whether the window has run its first show.
    bool Pokazane() const { return pokazane_; }

    // --- the window as the back ends see it (karvo_adaptery.h) -------------------------------
    qor::mapa::OknoSzukania& Szukanie() const;
    qor::mapa::OknoListyMiast& ListaMiast() const;
    qor::mapa::OknoEtykiet& Etykiety() const;
    qor::mapa::CelPolecenDde& CelDde() const;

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
    void PodrecznikClick();           // "Podręcznik", F1: the manual at the page of what has the focus
    void AktualizacjaClick();
    void KontaktTechnicznyClick();
    void OProgramieClick();

    void ZachowajWszystkieDaneClick();
    void OdswiezDaneClick(); // "Odśwież dane" (Ctrl+R)
    void ZapiszDoPlikuClick();
    void DrukujMapeClick(); // "Drukuj mapę...": the map through the printer dialog
    void KopiujDoSchowkaClick();
    void ListaPowiatowClick();

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class qor::mapa::AdapterKarvo;
    void polacz();
    void polaczNawigacje();
    void biezacyZmieniony(TPowiat* p);
    void drzewoZastapione();
    void pierwszePokazanie();
    void poPierwszymMalowaniu(); // the lists, then the commands of other programs
    void wczytajOpcje();
    void zapiszOpcje();
    void zmianaSkali(); // the scale-change handler
    void zaznaczSkaleWMenu();
    void polozLegende();
    void widokZmieniony();
    void DopasujPowierzchnie();        // the surface takes the map's size                // the scroll area follows the navigation
    void sasiad(QPoint kierunek);      // Alt + arrow
    void powiatPodFokusem(TPowiat* p); // what assistive technology hears of the map
    std::optional<QPoint> punktPodMysza() const; // surface coordinates, when over the map area
    void ruchMyszy(QPoint kontrolka);            // the status bar and the tooltip follow the mouse
    void poSzukaniu(TPowiat* przed, const QString& czego, qor::mapa::KoniecSzukania koniec); // in the status bar
    void luCtrlEnter();
    void lbMiastaDblClick();
    void mInfoDblClick();

    qor::mapa::TPanelInformacji* panel_ = nullptr;
    std::unique_ptr<qor::mapa::TNawigacjaMapy> nawigacja_;
    std::unique_ptr<qor::mapa::AdapterKarvo> adaptery_;
    std::unique_ptr<qor::mapa::TObszaryMapy> obszary_;
    // Which counties border which (Alt + arrow), made at the first use, dropped with the areas'
    // counties.
    std::optional<qor::mapa::SasiedztwoPowiatow> sasiedzi_;
    mutable QHash<const TPowiat*, int> pola_; // PolePowiatu, kept until the counties are assigned again
    // The row of every voivodeship and county in `lu` (PozycjaObiektu), made again whenever a
    // row found there no longer carries its object.
    mutable QHash<quintptr, int> wierszeLu_;
    // The combo follows a county the state is making current: the state repaints right after.
    bool zaStanem_ = false;
    TPowiat* podMysza_ = nullptr;
    QCompleter* podpowiedzi_ = nullptr; // the completion list of eSzukaj (podpowiedzi.h)
    bool pokazane_ = false;
    bool poPokazaniuCzeka_ = false; // the first refresh is still due
    bool poPokazaniuZamowione_ = false;
    bool opcjeZapisane_ = false;
    bool zbudowane_ = false;
    QPointF widokDoPrzywrocenia_{-1, -1}; // the stored middle of the view, applied at the first show
    QPointF zapisanySrodek_{-1, -1};      // that stored middle, kept while the view stays where it put it
    QPointF srodekPoPrzywroceniu_{-1, -1};
    bool dopasowanyDoPrzywrocenia_ = false;
    bool synchronizacja_ = false; // the scroll bars are being set from the navigation
};
