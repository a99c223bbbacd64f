#pragma once
// Lookup edits: TqorLuEdit (a one-line edit with the framework's alignment) and TqorLuCombo
// (a combo box that proposes the first item beginning with the typed text, with a text search
// and selection by attached object).
#include <QComboBox>
#include <QLineEdit>
#include <QVariant>
#include <functional>

namespace qor::ui {

// The export text of an object attached to an item (a generic record's fields joined with "|"),
// used by the searches of the lookup and HTML combo boxes. The records the program attaches are
// generic records, as pointers (TqorGenericItem*, or tQorTrwaly* / tQorObject* to one): their
// export text is found without anything registered. A module attaching other objects may set its
// own function (an empty one restores the built-in one).
using TekstObiektu = std::function<QString(const QVariant& obiekt)>;
void UstawTekstObiektu(TekstObiektu f);
// The built-in text: the export text of an attached generic record, empty for anything else.
QString TekstEksportuRekordu(const QVariant& obiekt);
// Whether the export text of `obiekt` contains `szukany`, ignoring case.
bool TekstObiektuZawiera(const QVariant& obiekt, const QString& szukany);

// The last search text of the lookup combo boxes (for the whole run).
QString OstatnieWyszukiwanieLuCombo();
void UstawOstatnieWyszukiwanieLuCombo(const QString& t);

} // namespace qor::ui

class TqorLuEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int Align READ Align WRITE setAlign)
public:
    explicit TqorLuEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}
    int Align() const { return align_; } // TqorPanel::TAlign values
    void setAlign(int a) { align_ = a; }

private:
    int align_ = 0;
};

class TqorLuCombo : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int Align READ Align WRITE setAlign)
public:
    explicit TqorLuCombo(QWidget* parent = nullptr);
    int Align() const { return align_; }
    void setAlign(int a) { align_ = a; }

    int Dodaj(const QString& tekst, const QVariant& obiekt = QVariant());

    // Asks for a text ("Wyszukaj", "Podaj szukany ciąg znaków", the last search text of these
    // controls; cancelling the box gives that default back) and stores the answer as the new last
    // search text. Empty answer: false. Otherwise selects the first item whose text, or its
    // object's export text, contains the answer ignoring case, emits Zmiana(nullptr) and returns
    // true; with no such item raises "Nic nie znalazłem!" and leaves the selection as it was.
    bool Szukaj();
    // Selects the item carrying `obiekt` (no selection when none does; nothing changes for an
    // invalid `obiekt`) and in every case emits Zmiana(nullptr).
    void WybierzObiekt(const QVariant& obiekt);
    // The object of the selected item (invalid when none).
    QVariant WybranyObiekt() const;

    // The first item whose text begins with `poczatek`, ignoring case; -1 when none.
    int PierwszyZaczynajacySie(const QString& poczatek) const;

    // The dropped-down list is as wide as its longest item (at most the screen's width), so the
    // items of a narrow box are read whole.
    void showPopup() override;

Q_SIGNALS:
    // The change handler: `nadawca` is the control for the user's choice, nullptr for one made by
    // the program (Szukaj, WybierzObiekt).
    void Zmiana(QObject* nadawca);

private:
    int align_ = 0;
};
