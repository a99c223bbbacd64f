#pragma once
// The grids of the user's contact data and of the technical information.
//
// TqorUserInfo: a two-column grid, labels in the first (fixed) column and editable values in the
// second; 15 rows, rows 0 to 13 labelled "Imię" … "Regon"; row height 17, the first column 80
// pixels, the second the rest less 16; Tab moves between cells and Enter to the next cell down.
// A form may change the row count and the labels afterwards (the technical grid does).
//
// TqorUserData: the same grid holding the user's contact data, read at construction from the
// current user's registry key "Software\QOR\Dane użytkownika" (one text value per label) and
// written back after every finished edit and when the control is destroyed.
#include <QStringList>
#include <QTableWidget>

class TqorUserInfo : public QTableWidget {
    Q_OBJECT
public:
    explicit TqorUserInfo(QWidget* parent = nullptr);

    // The 14 labels of rows 0 to 13.
    static QStringList Etykiety();
    static constexpr int kLiczbaDanych = 14;

    // Appends, for each row 0 to 13, Format(format, label, value) to `linie`.
    virtual void DopiszWiersze(const QString& format, QStringList& linie) const;
    // First name at least 2 characters, last name 3, address 6, town 4; otherwise the message
    // "Musisz podać wszystkie dane poprawnie!" / "Wymagane są: imię, nazwisko, adres i miasto!"
    // and false.
    virtual bool DaneKompletne() const;

    // The label and the value of a row (empty when the row does not exist).
    QString Etykieta(int wiersz) const;
    QString Tekst(int wiersz) const;
    void UstawEtykiete(int wiersz, const QString& tekst);
    void UstawTekst(int wiersz, const QString& tekst);
    // Sets the row count (new rows get empty cells) and the column widths.
    void UstawWiersze(int liczba);
    void UstawSzerokosci(int pierwsza, int druga);
    // Marks required rows: their label in bold with " *" (Etykieta stays the plain label).
    void UstawWymagane(const QList<int>& wiersze);
    // The first column at least `najmniej` pixels and wide enough for every label; the second
    // gives up what the first takes (a grid of fixed widths keeps its total).
    void DopasujPierwszaKolumne(int najmniej);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void resizeEvent(QResizeEvent* e) override;
    void przygotujWiersz(int wiersz);

private:
    void nastepnaKomorkaWDol();
    bool stalaDruga_ = false;
};

class TqorUserData : public TqorUserInfo {
    Q_OBJECT
public:
    explicit TqorUserData(QWidget* parent = nullptr);
    ~TqorUserData() override;

    static QString KluczRejestru(); // "Software\QOR\Dane użytkownika"

    // The value of a row (empty when the row does not exist); Wartosc(6) is the e-mail address.
    virtual QString Wartosc(int wiersz) const;
    void WczytajDane();
    void ZapiszDane();

private:
    bool wczytywanie_ = false;
};
