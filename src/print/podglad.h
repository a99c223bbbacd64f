#pragma once
// The logic of the print preview (TeDPrinter, print/okna): paging through the engine's page
// pictures, the page labels, the zoom, printing from the preview and the page files (SVG, PDF and
// the 16-colour BMP). No widgets; the window shows what this model says.
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>

namespace qor {

class ModelPodgladu : public QObject {
    Q_OBJECT
public:
    explicit ModelPodgladu(QObject* parent = nullptr);

    int liczbaStron() const;
    int biezaca() const;              // from 0
    QString napisStrony() const;      // "  strona %d z %d  "
    QString napisPoprzedniej() const; // "    %d < ", a single space on the first page
    QString napisNastepnej() const;   // " > %d    ", a single space on the last page
    // Fail with "Błąd wewnętrzny EMF315." when the current page is not in the list.
    void poprzednia();
    void nastepna();

    // The zoom list: "10%" ... "400%".
    static QStringList Powiekszenia();
    // The page picture's size times the zoom of entry `indeks`, each to the nearest pixel
    // (invalid for no entry).
    QSize rozmiarStrony(int indeks) const;

    // The don't-show-again key of the warning: today's day number / 50, then "_drukzpodgladu".
    static QString KluczOstrzezenia();
    // Print from the preview: the system print dialog (OknoDrukuSystemowego, the one question;
    // cancelled: false), then the pages it chose replayed on the printer or into the file it
    // chose. True when printed.
    bool drukuj();

    // Files of the current page (whole or not at all); false with a Polish message in *blad.
    bool zapiszSvg(const QString& plik, QString* blad) const;
    bool zapiszPdf(const QString& plik, QString* blad) const; // every page
    bool zapiszBmp(const QString& plik, int indeksPowiekszenia, QString* blad) const;
    // Every page as a PNG file of the sheet at 96 dpi (what the window shows at 100 %) in
    // `folder` (made when missing): "strona-0001.png", ... The files written, in page order;
    // empty with a Polish message in *blad when a file could not be written.
    QStringList zapiszPng(const QString& folder, QString* blad) const;
    // The current page drawn at a size (white background, stretched).
    QImage obraz(QSize rozmiar) const;

Q_SIGNALS:
    void zmienionoStrone();
};

// A picture as a 16-colour, 4-bits-per-pixel BMP file image (the standard 16 colours).
QByteArray Bmp16(const QImage& obraz);

} // namespace qor
