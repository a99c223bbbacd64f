#pragma once
// The self-installer's logic (no widgets): program discovery, the copy list and the copy
// engine. The window TeInstaluj_MainForm (setup/okna/instaluj_mainform.h) shows it.
//
// Linux form of the installer's world: a program of the maker is an executable file carrying
// the program-names section (setup/szukanie.h); the default target is the installation folder
// of the environment (~/.local/opt/qor, also for root); shortcuts are desktop entries
// (setup/skroty.h), only for programs with windows; the uninstall list lives in the machine's
// registry store under the key names of the old system. An installed tree is copied by its list
// of installed files (setup/zapis_instalacji.h), keeping its layout (bin/, share/okrevia/, the
// module's lib/.../okrevia/), so the copy finds its data and module as the package does; every
// file and entry written is recorded for the uninstaller.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "app/nazwa_aplikacji.h"

namespace qor::setup {

// Special programs of the maker, by file name (without ".exe"): the launcher menu, the
// form-printing program, the options program; and the word that marks the launcher family in
// product names.
struct ProgramySpecjalne {
    QString menu = QStringLiteral("qormenu");
    QString druki = QStringLiteral("qordruki");
    QString opcje = QStringLiteral("qoropcje");
    QString slowoRodziny = QStringLiteral("Menu");
};

inline constexpr qint64 RozmiarInstalatora = 2621440; // the running program file counts this much

struct ProgramInstalatora {
    QString tekst; // markup with the program's path as hidden key
    QString sciezka;
    int stan = 0; // 0 new program, 1 new version, 2 already installed
    bool zaznaczony = false;
    TNazwaAplikacji nazwy;
};

// What the copy page shows for the file being copied.
struct StanKopiowania {
    QString produkt, data, opis, zPliku, doPliku, rozmiar;
    int indeks = 0, liczba = 0;
};

QString KluczInstalatora();  // "Software\QOR\Instalator"
QString KluczDeinstalacji(); // "Software\Microsoft\Windows\CurrentVersion\Uninstall"

class ModelInstalatora : public QObject {
    Q_OBJECT
public:
    explicit ModelInstalatora(QObject* parent = nullptr);

    // The source folder: the first argument when it names a folder, else the program's folder.
    static QString ZrodloZArgumentow(const QStringList& argumenty);

    QString zrodlo; // with a trailing "/"
    QString cel;    // with a trailing "/"
    void ustawCel(const QString& folder);

    // "Instaluj:" boxes, by state.
    bool instaluj[3] = {true, true, false};
    bool skrotyNaPulpicie = true, dlaWszystkich = false, skrotyWMenu = true, potwierdzaj = false;
    bool szybkieUruchamianie = false; // kept with the settings; the box is always disabled
    ProgramySpecjalne specjalne;

    QList<ProgramInstalatora> programy; // sorted by text
    QStringList zrodla, cele, linie;    // the copy list
    qint64 suma = 0, skopiowane = 0;
    int liczbaProgramow = 0;
    QStringList raport;

    // Stored settings of the window (registry of the current user, "Software\QOR\Instalator").
    void CzytajUstawienia();
    void ZapiszUstawienia() const;

    void SzukajProgramow();
    void DodajProgram(const QString& sciezka);
    void ZaznaczAutomatycznie();
    void ZbierzPliki();
    void DodajPlik(const QString& zrodlo);
    QString Podsumowanie() const;
    // Where an installed copy of a program file is: the installation folder, then the
    // search folders (the source folder is never an installed copy).
    QString ZnajdzZainstalowany(const QString& nazwaPliku) const;

    // Checks on leaving pages 1 and 3 (messages and the question shown here).
    bool MoznaOpuscicProgramy();
    bool MoznaKopiowac();
    void KopiujPliki();
    // The finish: "readme.txt" (or "czytajto.txt") of the source shown as a message list.
    void Zakoncz();

    // The text of the state of a program: "...<u>czyli ta sama!</u>" etc. are in tekst.
    static QString TekstRozmiaru(qint64 bajty);

Q_SIGNALS:
    void programyZmienione();
    void plikiZmienione();
    void kopiowanie(const qor::setup::StanKopiowania& s);

private:
    qint64 rozmiarPliku(const QString& sciezka) const;
    void kopiujJeden(int i);
};

// Copies a file to a temporary name in the target's folder and renames it into place, with the
// source's mode bits; on failure the target stays as it was. Returns 0 or the errno.
int KopiujPlikBezpiecznie(const QString& zrodlo, const QString& cel);

// The text of a readme: UTF-8 when the bytes are valid UTF-8 (or carry its mark), else Windows-1250.
QString TekstPliku(const QByteArray& b);
// The Icon value of a program's desktop entry: its tree's icon file, else the theme name.
QString IkonaProgramu(const QString& program, const QStringList& doSkopiowania = {});

// Removes the update's one-shot autostart entry (after the " -o " run).
void UsunWpisAutostartuAktualizacji();

} // namespace qor::setup
