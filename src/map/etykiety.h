#pragma once
// County name labels on the map, and the tools that place the counties' points.
//
// A county label is a QLabel on the map's scrolled surface (OknoEtykiet::Powierzchnia()) named
// "lab_" + voivodeship index + "_" + county index (from 0, tree order), with the dynamic property
// "powiat" holding the county (quintptr of the TPowiat). Its top-left corner is the county's
// `Punkt` shown at the current scale; its text is the county's `Miasto` when
// "Nazwa miasta zamiast nazwy powiatu" is checked, else its `Nazwa`; font: the window's at 7 pt,
// dark green (008000), transparent; hint: the county's text (OpisPowiatu).
//
// Beyond that, so the labels read well on the map: the text is drawn with a light halo (it reads
// on yellow, lime and red); a label lets the mouse through to the map (clicks and Ctrl-moves
// select the county under it; only the maintenance configuration's dragging takes the mouse);
// the font grows with the scale above 1:1 (7 pt up to 12 pt); when labels overlap or come closer
// than 2 px, the current (red) county's, then those of city counties and then of larger counties
// stay and the others hide until zooming makes room (`UlozEtykiety`); the current county's label
// lies above the others. A label that would reach beyond the map's right or bottom edge is moved
// in just enough to be whole; its place by the rule (the property "miejsce", which scale changes
// move) stays, so it goes back there when there is room. With "Nazwa miasta zamiast nazwy powiatu" a land county whose seat is a city
// county of its voivodeship is labelled "pow. " + its name (the city has its own label).
//
// Maintenance configuration: the command-line switch "/serwispunktow" (any letter case, anywhere
// in the command line) shows and enables the placing tools ("Ustaw srodek na mapie", "zapisz
// powiaty", "odczytaj powiaty") and lets labels be dragged at scale 1:1; a drop moves the county's
// point (`KoniecPrzeciagania`). The shipped program runs without it.
#include <QFont>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

class QLabel;
class QObject;
class QWidget;
class TPowiat;

namespace qor::mapa {

class TListaWyboru;

QString NazwaEtykiety(int indeksWojewodztwa, int indeksPowiatu); // "lab_3_12"
QString TekstEtykiety(const TPowiat& p, bool nazwaMiasta);
// The labels' font size at a scale: 7 pt at 1:1 and below, growing above 1:1 up to 12 pt.
int RozmiarCzcionkiEtykiet(double skala);
// Where a point of the picture is shown at a scale: round(x ÷ (s·0.1)), round(y ÷ (s·0.1)).
QPoint PolozenieEtykiety(QPoint punkt, double skala);

// A plain label whose "powiat" property refers to a county and whose name contains "lab_"
// (any letter case).
bool JestEtykietaPowiatu(const QObject* o);
TPowiat* PowiatEtykiety(const QObject* o);
// The county labels on a surface, in creation order.
QList<QLabel*> EtykietyPowiatow(const QWidget* powierzchnia);

struct UstawieniaEtykiet {
    double skala = 10;
    // The map's size as shown; labels stay inside it. Empty: no limit.
    QSize obszar;
    // The current county, whose label wins and lies on top.
    const TPowiat* wyrozniony = nullptr;
    bool nazwaMiasta = true;
    QFont czcionka;
    bool przeciaganie = false; // maintenance configuration
    // Where a dragged label was dropped (surface coordinates); with `przeciaganie` only.
    std::function<void(QLabel* etykieta, QPoint upuszczenie)> upuszczenie;
    // The size of a county on the map (its pixels), for which label stays where labels overlap;
    // without it every land county counts the same.
    std::function<int(const TPowiat*)> pole;
};
// Creates the labels of every county on the surface; a county whose label name is already
// taken gets no second label. Returns the number created.
int UtworzEtykiety(QWidget* powierzchnia, const UstawieniaEtykiet& u);
// Removes and destroys every county label (last to first). Returns the number removed.
int UsunEtykiety(QWidget* powierzchnia);
// The font for the scale, then which labels show: in order of priority (city counties, then
// larger counties) a label shows when it overlaps none shown before it. Returns the number shown.
int UlozEtykiety(QWidget* powierzchnia, const UstawieniaEtykiet& u);
// A scale change: every label's place by the rule becomes round(old × (place ÷ new)).
void PrzeskalujEtykiety(QWidget* powierzchnia, double stara, double nowa);
// Where a label's place by the rule is (before it is kept inside the map).
QPoint MiejsceEtykiety(const QLabel* etykieta);

// What the labels and the placing tools need of the main window.
class OknoEtykiet {
public:
    virtual ~OknoEtykiet() = default;
    virtual QWidget* Powierzchnia() const = 0;                     // the surface the map and labels lie on
    virtual UstawieniaEtykiet Ustawienia() const = 0;              // scale, name option, the window's font
    virtual void PokazZajetosc(bool widoczna) = 0;                 // "Trwa przetwarzanie danych..." (pLogo)
    virtual void MapaPodEtykietami() = 0;                          // the map behind all labels, room for them
    virtual TListaWyboru& ListaDoUstawienia() = 0;                 // the placing list `pd`
    virtual QPoint OstatniPunkt() const = 0;                       // the last mouse position on the picture
    virtual void Odswiez() = 0;                                    // refill the combo box and `pd`
    virtual void PokazNiedopasowane(const QStringList& linie) = 0; // into the towns list
    virtual void WlaczNarzedziaPunktow() = 0;                      // show and enable the placing tools
};

// The window's commands.
void PokazEtykiety(OknoEtykiet& okno);     // "Pokaż na mapie nazwy powiatów"
void UkryjEtykiety(OknoEtykiet& okno);     // "Ukryj nazwy powiatów"
void ZmienNazwyEtykiet(OknoEtykiet& okno); // after toggling "Nazwa miasta zamiast nazwy powiatu"
// End of a label drag at (x, y) of the surface: only at scale 1:1 and only for a county label the
// label moves there and the county's point becomes its new top-left corner. True when moved.
bool KoniecPrzeciagania(OknoEtykiet& okno, QObject* etykieta, int x, int y);
// "Ustaw srodek na mapie": pick a county in `pd` and set its point to the last mouse position.
void UstawSrodekNaMapie(OknoEtykiet& okno);
// The maintenance buttons "zapisz powiaty" / "odczytaj powiaty" ("punkty.dat").
void ZapiszPunktyMapy(OknoEtykiet& okno);
void OdczytajPunktyMapy(OknoEtykiet& okno);

// The maintenance configuration (see above).
bool TrybSerwisowy();
void UstawTrybSerwisowy(bool wlaczony); // tests
// Shows and enables the placing tools when the maintenance configuration is on.
void PrzygotujNarzedziaPunktow(OknoEtykiet& okno);

} // namespace qor::mapa
