#pragma once
// Handing the map picture to the user: the clipboard and a picture file.
//
// The picture is the map bitmap in its current state (red county and marks included; county
// labels are separate widgets and not part of it). A file named "*.bmp" (or without an extension,
// which gets ".bmp") is a 16-colour BMP (4 bits per pixel, uncompressed, bottom-up, the map
// palette). A "*.png" is the view as shown when the caller gives it (`ZapisMapy::widok`: the
// current scale, the labels shown, the marks and the red county), else the bitmap in the
// 16-colour palette.
//
// The save dialog is a request of kind "zapiszMape" on the dialog seam (persistence/okna.h), a
// kind of its own: the print module's "zapiszPlik" (print/okna/okna_druku.h) takes other fields
// and answers a plain path.
//   fields  "tytul" (caption), "filtr" (Qt name filters, ";;" between them),
//           "rozszerzenie" (default suffix without the dot), "katalog" (starting folder: the
//           last one a map was saved to, else the documents folder), "plik" (the proposed
//           name: "mapa.bmp" in that folder)
//   answer  QString: the chosen path (it need not exist), or a QVariantMap with "plik" and
//           "filtr" (the chosen filter, whose extension a name without one takes); an invalid
//           QVariant for "cancel".
// `ZarejestrujOknoZapisu` registers the real dialog (QFileDialog) for it: the name's extension
// follows the type chosen, and a folder's name is never proposed as the file's.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

namespace qor::mapa {

inline constexpr const char* RodzajZapiszPlik = "zapiszMape";

// The line shown after every export: the attribution the data licences require (model/zrodla.h,
// from the shipped sources file).
QString TekstPrzypomnienia();
void PokazPrzypomnienie();

// The picture as a 16-colour BMP file (any input format; colours go to the nearest palette entry).
QByteArray Bmp16(const QImage& obraz);
// Writes the picture to a file in the format its name asks for (see above); the file is replaced
// only when the whole picture has been written. On failure gives a Polish description in `blad`.
bool ZapiszMape(const QImage& obraz, const QString& plik, QString* blad = nullptr);
// The name a file is written under: ".bmp" appended when the name has no extension.
QString NazwaPlikuMapy(const QString& plik);

// "&Kopiuj do Schowka": the picture on the clipboard, then the reminder. With `svg` the clipboard
// also offers the map as "image/svg+xml" to programs that take it.
void KopiujDoSchowka(const QImage& obraz, const QByteArray& svg = QByteArray());
// "Zapisz do pliku...": the save dialog "Zachowaj mapę"; on a confirmed name the picture is
// written; a failure is shown in the warning dialog, success is followed by the reminder.
// Returns true when a file was written.
bool ZapiszDoPliku(const QImage& obraz);
// The same with "dokument PDF (*.pdf)" offered as well: a name ending in ".pdf" is handed to `doPdf`
// (the printed map page; false with a Polish message in its second argument).
bool ZapiszDoPliku(const QImage& obraz, const std::function<bool(const QString& pdf, QString* blad)>& doPdf);
// ... and with "rysunek SVG (*.svg)": a name ending in ".svg" is handed to `doSvg`. A vector file
// written is followed by the reminder too.
bool ZapiszDoPliku(const QImage& obraz, const std::function<bool(const QString& pdf, QString* blad)>& doPdf,
                   const std::function<bool(const QString& svg, QString* blad)>& doSvg);

// Everything "Zapisz do pliku..." can write.
struct ZapisMapy {
    QImage obraz;                                                 // the bitmap (BMP)
    std::function<QImage()> widok;                                // the view as shown (PNG)
    std::function<bool(const QString& pdf, QString* blad)> doPdf; // "dokument PDF (*.pdf)"
    std::function<bool(const QString& svg, QString* blad)> doSvg; // "rysunek SVG (*.svg)"
};
bool ZapiszDoPliku(const ZapisMapy& z);

// The extension a name filter offers first: "rysunek SVG (*.svg)" → "svg"; empty for none.
QString RozszerzenieFiltra(const QString& filtr);

void ZarejestrujOknoZapisu();

} // namespace qor::mapa
