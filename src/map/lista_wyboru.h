#pragma once
// The main window's two plain pick dialogs (`pd` "Wybierz powiat" and `pdMiastaGminy` "Lista miast
// i gmin"): a list of texts, each with a county or voivodeship attached, one entry chosen.
//
// The dialog is a request of kind "listaWyboru" on the dialog seam (persistence/okna.h):
//   fields  "tytul" (caption), "ok", "anuluj" (button texts), "pozycje" (QStringList, in the
//           order shown: sorted when the dialog sorts), "indeks" (entry selected at start, -1 none),
//           "szerokosc", "wysokosc" (pixels), "nazwa" (the dialog's component name),
//           "naglowek" (a line shown above the list; none when empty), "filtr" (bool: a field
//           "eFiltr" above the list hides the lines that do not hold its text, letter case and
//           Polish marks ignored; the answer is still the index in "pozycje")
//   answer  int: the index of the confirmed entry in "pozycje"; -1 or an invalid QVariant for
//           "cancel". A double click on an entry only selects it; confirming is the OK button.
// `ZarejestrujOknoListyWyboru` registers the real dialog for it.
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class TPowiat;
class TWojewodztwo;

namespace qor::mapa {

inline constexpr const char* RodzajListaWyboru = "listaWyboru";

// What an entry of a list refers to: a voivodeship, a county or nothing.
struct ObiektMapy {
    TWojewodztwo* wojewodztwo = nullptr;
    TPowiat* powiat = nullptr;
    bool pusty() const { return !wojewodztwo && !powiat; }
    bool operator==(const ObiektMapy&) const = default;
};

class TListaWyboru {
public:
    TListaWyboru(const QString& nazwa, const QString& tytul, const QString& ok, const QString& anuluj, bool posortowana);

    QString Nazwa, Tytul, Ok, Anuluj;
    bool Posortowana = false;
    int Szerokosc = 440;
    int Wysokosc = 270;
    QString Naglowek;   // a line above the list (none when empty)
    bool Filtr = false; // a filter field above the list

    void Clear();
    void Add(const QString& tekst, ObiektMapy obiekt = {});
    int Count() const { return int(pozycje_.size()); }
    // Texts in the order shown (sorted by the framework's Polish collation when `Posortowana`).
    QStringList Teksty() const;
    ObiektMapy Obiekt(int indeks) const; // index in the shown order

    // Shows the dialog; true when an entry was confirmed (then `ItemIndex` and `Wybrany` tell it).
    bool Execute();
    int ItemIndex = -1;
    ObiektMapy Wybrany() const { return Obiekt(ItemIndex); }

private:
    struct Pozycja {
        QString tekst;
        ObiektMapy obiekt;
    };
    QList<Pozycja> pokazane() const;
    QList<Pozycja> pozycje_;
};

void ZarejestrujOknoListyWyboru();
// The size each dialog (by its component name) was left at when it closed; `Execute` takes it
// into `Szerokosc` / `Wysokosc`. The real dialog writes it; tests may too.
QHash<QString, QSize>& OstatnieRozmiary();

} // namespace qor::mapa
