#pragma once
// What the backup options window ("Opcje kopii zapasowych", app/okna/opcje_kopii.h) edits and
// does, without widgets: the values of its controls, the choices of its folder menu, its restore
// list and the links of that list. The window only shows the model and hands it the user's input.
#include <QObject>
#include <QString>
#include <QStringList>

namespace qor {

class ModelOpcjiKopii : public QObject {
    Q_OBJECT
public:
    enum class Usuwanie { Automatycznie, Zapytaj, NieUsuwaj };

    // The controls' values (the fields of TUstawieniaKopii as the window shows them).
    QString Lokalizacja;                         // deLokalizacja: the backup folder with a trailing "/"
    bool DuzeKopie = true;                       // cbDuzeKopie
    int DuzeKopieCoDni = 14;                     // ceDuzeKopieCoDni
    Usuwanie UsuwanieDuzych = Usuwanie::Zapytaj; // the three radio buttons
    int DuzeStarszeNiz = 21;                     // ceUsuwajDuzeKopieStarszeNiz
    bool MaleKopie = true;                       // cbMaleKopie
    bool MaleAutomatycznie = false;              // cbUsuwajMaleKopieAutomatycznie (else "nie usuwaj")
    int MaleStarszeNiz = 21;                     // ceUsuwajMaleKopieStarszeNiz
    bool KopiaPrzedOdtworzeniem = true;          // cbBackup, ticked when the window opens

    // On show: reads the settings and takes their values ("nie usuwaj" when neither deleting
    // setting is on).
    void Wczytaj();
    // On close (and before a restore): the values into the settings, written at once. The folder
    // gets a trailing "/", the numbers are at least 1.
    void Przejmij();

    // Which controls can be used with the values as they are.
    bool DuzeOpcjeWlaczone() const { return DuzeKopie; }
    bool DuzeStarszeNizWlaczone() const { return DuzeKopie && UsuwanieDuzych != Usuwanie::NieUsuwaj; }
    bool MaleOpcjeWlaczone() const { return MaleKopie; }
    bool MaleStarszeNizWlaczone() const { return MaleKopie && MaleAutomatycznie; }

    // The folder menu pmSciezki: the program folder, a separator (an empty text), FolderKopii()
    // (the default entry, DomyslnaPozycjaMenu), the documents folder and the desktop folder.
    static QStringList PozycjeMenu();
    static constexpr int DomyslnaPozycjaMenu = 2;

    // The restore page: its heading and its lines (newest first), app/odtwarzanie.h.
    QString NaglowekListy() const;
    QStringList LinieListy() const;

    // A link of the restore list: "Sprawdź" tests the archive, "Usuń" deletes it (asked first),
    // "Odtwórz z tej kopii" takes the values over and restores (OdtworzZTejKopii, with the safety
    // copy when KopiaPrzedOdtworzeniem). Emits listaZmieniona when the list must be shown again.
    void KliknijLink(const QString& link);

Q_SIGNALS:
    void listaZmieniona();
};

} // namespace qor
