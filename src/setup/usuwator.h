#pragma once
// The uninstaller's logic (no widgets): the scans of what the maker's programs left, the
// selections, the summary and the deletion. The window TeUsuwator_MainForm
// (setup/okna/usuwator_mainform.h) shows it.
//
// What it deletes: only regular files that its scans listed (never a folder, a device or a
// path through a symbolic link). Programs, shortcuts and backup copies are deleted; databases
// and settings files go to the desktop's Trash, and only where their file system has no Trash
// are they deleted outright (the final message says so).
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "setup/apperase.h"

namespace qor::setup {

enum StronaUsuwatora { StronaPoczatek = 0, StronaProgramy, StronaSkroty, StronaKopie, StronaBazy, StronaIni, StronaPodsumowanie };
enum WyborUsuwatora { WywalWszystko = 0, UsunNiektore = 1, UsunZbedne = 2 };

struct PozycjaUsuwatora {
    QString tekst; // markup with the path as hidden key
    QString sciezka;
    bool wUzyciu = false;
    bool zaznaczona = false;
    int strona = 0; // the page it came from
};

class ModelUsuwatora : public QObject {
    Q_OBJECT
public:
    explicit ModelUsuwatora(QObject* parent = nullptr);

    WyborUsuwatora wybor = UsunNiektore;
    QList<PozycjaUsuwatora> pozycje[7]; // per page 1..5, and the summary (6)
    bool usunUsuwatora = false;
    // The box "usuń Usuwatora" is shown only when the running program is the uninstaller.
    bool usuwatorWidoczny() const;
    TAppEraser gumka;

    // "Software\QOR\ścieżki": value names of the machine store, else the user's.
    QStringList NazwyZarejestrowane() const;
    QString SciezkaNazwy(const QString& nazwa) const; // machine value, else the user's

    void Szukaj(int strona); // the scan of a page, then the first page's choice
    void SzukajProgramow();
    void SzukajSkrotow();
    void SzukajKopii();
    void SzukajBaz();
    void SzukajPlikowIni();
    void ZastosujWybor(int strona);

    void ZaznaczWszystkie(int strona);
    void DrugiPrzycisk(int strona); // the page's second button
    void TylkoStarszeNizTydzien(int strona);
    void ZbedneSkroty();
    void TylkoNieUzywane(int strona);
    void Zaznacz(int strona, int indeks, bool on);

    QString PodsumowanieStrony(int strona) const;
    void Podsumuj();
    QString TekstPodsumowania() const;

    // The deletion ("&Zakończ" on the summary). Returns true when the window is to close.
    bool Usun();
    int usunieteLiczba = 0;
    qint64 usunieteRozmiar = 0;
    // The registry records of a deleted file: a program's "ścieżki" values, its uninstall value
    // (and the uninstall record when it pointed at it), a shortcut's first-run record.
    void ZapomnijZapisy(const QString& sciezka, int strona);
    // "wywal wszystko": what the installer and the first-run check recorded (setup/zapis_instalacji.h)
    // and nothing else, then the folders they made when empty.
    void UsunPozostalosciInstalacji();

    // Folders searched instead of the whole disk (home, installation folders, the
    // configuration folder and the program's folder).
    QStringList FolderyPrzeszukiwania() const;

Q_SIGNALS:
    void zmieniono(int strona);

private:
    QStringList pozostaleFoldery_; // the installer's folders still in use, for the eraser
    void dodaj(int strona, PozycjaUsuwatora p, bool bezPowtorzen = true);
    void posortuj(int strona);
    QString tekstPliku(const QString& sciezka, bool wUzyciu) const;
};

} // namespace qor::setup
