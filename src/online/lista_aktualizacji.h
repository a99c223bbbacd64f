#pragma once
// The update list "a.qor" and the small functions of the automatic update that need no network:
// reading the list, the four fields of a file line, the information text, the mirror items, the
// date of a "Last-Modified" header, the marks against the last update, the data folder and the
// update log "aa.rap".
//
// The list is an INI text in Windows-1250: sections in square brackets, "key=value" lines,
// section and key names compared without regard to case, values cut at 1023 characters. Sections:
//   [Informacja]  Informacja=free text (a run of two or more spaces marks a line break)
//   [-serwery]    label=host          mirrors; only hosts ending with ".pl" are offered
//   [<product>]   <info>=text         the information line of the file page
//                 name=note;description;path   one downloadable file (name: the local file)
//   [-sumy]       name=SHA-256;size   the digest of each file's content (hexadecimal) and its size
//                                     in bytes (lists made before sizes have the digest alone)
//   [-lista]      Numer=N             the list's sequence number: a list older than the last one
//                                     accepted is refused (lists without it count as 0)
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace qor {

struct PlikAktualizacji {
    QString nazwa, notatka, opis, sciezka;
    // A name that may be written in the data folder (BezpiecznaNazwaPliku); another one is
    // offered as refused and never downloaded.
    bool bezpieczna = true;
};

struct ListaAktualizacji {
    QString informacja;  // "Informacja"/"Informacja" as read
    QString info;        // the "<info>" line of the product's section
    QStringList serwery; // the mirror items for the server combo box
    QList<PlikAktualizacji> pliki;
    bool jestSekcjaProduktu = false;
    QMap<QString, QByteArray> sumy; // local file name (lower case) -> digest (lower-case hex)
    QMap<QString, qint64> rozmiary; // local file name (lower case) -> size in bytes
    qint64 numer = 0;               // [-lista] Numer
};

// Reads the list for a product (file lines in file order; a name given twice: the first line).
ListaAktualizacji CzytajListe(const QByteArray& dane, const QString& produkt);
// The four fields of a file line "name=note;description;path" (see the split rules).
QStringList PolaLinii(const QString& linia);
// "Informacja" made ready to show: three spaces by two, two spaces by a line break, two line
// breaks by one (each replace-all).
QString TekstInformacji(const QString& informacja);
// The combo-box item of a mirror: label, nine spaces, host, forty-two spaces, the host as the
// hidden key.
QString PozycjaSerwera(const QString& etykieta, const QString& host);
// The first item of the server combo box: the default server.
QString PierwszySerwer();

// The date and time of a "Last-Modified" header line (0 when none can be read; years before
// 1999 are not recognised).
double DataZNaglowka(const QString& linia);
// The label of a file in the check list: the mark (NOWE! when later than the stored day, which
// is a midnight date; else "(już było ściągnięte)") with the long date, then the name, note and
// description. `data` 0: no mark and no date.
QString EtykietaPliku(const PlikAktualizacji& p, double data, int ostatniDzien);
// The label of a file whose name is refused (BezpiecznaNazwaPliku).
QString EtykietaOdrzuconego(const PlikAktualizacji& p);

// The data folder with a trailing "/": the program's folder as it is (another letter case would
// name another folder); the documents folder when the program's folder is the desktop.
QString FolderDanych();
// A local file name from the list that may be written in the data folder: one plain name, no
// folders, not "." or "..".
bool BezpiecznaNazwaPliku(const QString& nazwa);

// "Ostatnia aktualizacja" of "Software\QOR\" + product: the day number of the last successful
// update (0: never).
int OstatniaAktualizacja(const QString& produkt);
void ZapiszOstatniaAktualizacje(const QString& produkt, int dzien);
// The welcome text of the first page.
QString TekstPowitania(int ostatniDzien);

// The sequence number of the last list accepted for a product (settings store, section of the
// product, "Numer listy aktualizacji"; 0 when none).
qint64 NumerOstatniejListy(const QString& produkt);
void ZapiszNumerOstatniejListy(const QString& produkt, qint64 numer);

// Appends "dd-mm-yyyy hh:mm:ss - text" to "aa.rap" in the data folder (Windows-1250, CR LF).
void DopiszRaportAktualizacji(const QString& tekst);

// The address of a file: a chosen mirror (not the first item, its host ending with ".pl") over
// https, otherwise the default server's base address.
QString AdresPliku(int indeksSerwera, const QString& hostSerwera, const QString& sciezka);

} // namespace qor
