#pragma once
// The print engine: page geometry, the one print job of the program and the drawing operations
// that every printout uses (running text, paragraphs, two columns, rules, boxes of plain text,
// rotated text, the punch-hole guide).
//
// Targets. A job draws either straight onto the current printer (a QPrinter over the desktop's
// print system, or the built-in printer "PDF" that writes a PDF file) or into page pictures:
// QPicture recordings of the printer's own sheet at the printer's resolution, so a preview is laid
// out with exactly the geometry and font metrics of the printer (page k of the preview is page k
// on paper). The preview window shows the pictures scaled to 96 dpi (RysujStronePodgladu).
// Capture-only jobs record a 96 dpi sheet.
//
// Units. Every position a caller passes is in device pixels of the current target (canvas origin
// at the top-left corner of the printable area); every size is in tenths of a millimetre,
// converted by MmNaPikseleX / MmNaPikseleY.
//
// State. There is at most one job at a time (StanWydruku, Wydruk()); everything runs on the GUI
// thread. TrwaWydruk() tells whether a real job (on the printer, not a preview) is open.
//
// Windows. The engine asks the user through two seams, filled by the window library
// (print/okna): the printer dialog is the question kind "drukowanie" of qor::zapytaj (fields
// "tytul" QString, "uproszczone" bool; answer int: 1 print, 5 or 4 preview, anything else cancel),
// and the preview window is the function given to UstawOknoPodgladu. Without them (tools, tests)
// a scripted responder answers the question and a preview job just ends.
#include <QFont>
#include <QList>
#include <QPicture>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;
class QPrinter;

namespace qor {

// ---- page geometry ------------------------------------------------------------------------

// What the page geometry needs to know of a device (all in device pixels).
struct OpisUrzadzenia {
    int dpiX = 96, dpiY = 96;
    int przesuniecieX = 0, przesuniecieY = 0;            // printable area from the sheet's left/top edge
    int szerokoscFizyczna = 0, wysokoscFizyczna = 0;     // the whole sheet
    int szerokoscDrukowalna = 0, wysokoscDrukowalna = 0; // the printable area
};
OpisUrzadzenia OpiszDrukarke(const QPrinter& drukarka);

// How a job chooses its margins.
struct ZasadyMarginesow {
    bool faktura = false;            // invoice margins
    bool zapamietane = false;        // the stored margins instead of the half inch
    bool dziurki = false;            // punch holes: left margin at least 0.8 inch
    bool ignorujZapamietane = false; // neither stored nor invoice margins
};

struct GeometriaStrony {
    int dpiX = 96, dpiY = 96;
    int przesuniecieX = 0, przesuniecieY = 0;
    int szerokoscFizyczna = 0, wysokoscFizyczna = 0;
    int niedrukLewy = 0, niedrukGorny = 0, niedrukPrawy = 0, niedrukDolny = 0;     // unprintable
    int marginesLewy = 0, marginesGorny = 0, marginesPrawy = 0, marginesDolny = 0; // from the sheet's edges
    int tekstLewy = 0, tekstGorny = 0, tekstPrawy = 0, tekstDolny = 0;             // canvas coordinates
    int arkuszLewy = 0, arkuszGorny = 0, arkuszPrawy = 0, arkuszDolny = 0;         // canvas coordinates
    int srodekX = 0, srodekY = 0, szerokoscTekstu = 0, wysokoscTekstu = 0;
    QRect obszarDrukowalny;                             // sheet coordinates
    QRect arkusz;                                       // 0, 0, physical width, physical height
    int skalaPodgladuX = 10000, skalaPodgladuY = 10000; // 96 / device dpi, in 1/10000

    QRect obszarTekstu() const { return QRect(QPoint(tekstLewy, tekstGorny), QPoint(tekstPrawy - 1, tekstDolny - 1)); }
};

// The geometry of a described device. `podglad`: the values are first scaled to 96 dpi.
// The stored margins come from OpcjeDruku() / OpcjeFaktur() (print/opcje.h).
GeometriaStrony ObliczGeometrie(const OpisUrzadzenia& u, const ZasadyMarginesow& z, bool podglad);
// The geometry in force (recomputed when a job opens and when the printer changes).
GeometriaStrony& Geometria();
// Recomputes Geometria() for the current printer, the job's flags and its target.
void UstawGeometrieStrony();

// v tenths of a millimetre in pixels (nearest whole pixel) of the geometry in force.
int MmNaPikseleX(int v);
int MmNaPikseleY(int v);
// A horizontal canvas position v tenths of a millimetre from the sheet's left edge.
int MmNaPikseleXArkusza(int v);

// ---- printers -------------------------------------------------------------------------------

// The built-in printer that writes a PDF file; always offered, so a user without a printer can
// still print.
inline const QString kDrukarkaPdf = QStringLiteral("PDF");

QPrinter& Drukarka();        // the current printer (process-wide)
QStringList ListaDrukarek(); // the desktop's printers, then "PDF"
QString NazwaDrukarki();     // the current one
void WybierzDrukarke(const QString& nazwa);
bool JestDrukarkaPdf(); // the current printer is "PDF"
// The file the "PDF" printer writes; empty: asked for when a job starts.
void UstawPlikPdf(const QString& plik);
QString PlikPdf();
// True when the printer prints in more than one bit per pixel.
bool DrukarkaKolorowa();
// The information line of the printer dialog: "%s,  papier %dx%d mm".
QString OpisDrukarki();
// Seams for tests: the desktop's printers (empty: none); whether "PDF" is offered.
void UstawDrukarkiSystemu(std::function<QStringList()> f);
void UstawOfertePdf(bool oferuj);
bool JestJakasDrukarka();

// ---- the job --------------------------------------------------------------------------------

struct StanWydruku {
    bool faktura = false;                     // invoice margins and font slots
    bool zapamietaneMarginesy = false;        // stored margins
    bool dziurki = false;                     // punch-hole guide (with the option "Dziurki Dziurkacza")
    bool doPodgladu = false;                  // pages go to pictures
    bool odRazu = false;                      // set before a job: no printer dialog, straight to the printer
    bool tylkoPrzechwyc = false;              // set before a job: pictures only, no window, first page kept
    bool odRazuDoPodgladu = false;            // set before a job: no printer dialog, straight into the preview
    bool ignorujZapamietaneMarginesy = false; // set for one job; cleared when every job ends
    bool wydrukowano = false;                 // the job went to the printer and was closed
    bool drukuje = false;                     // a printer job is open
    bool podglad = false;                     // a preview job is open
    bool przerwano = false;                   // the printer reported the job aborted
    QString tytul;
};
StanWydruku& Wydruk();
// A real print job (on the printer, not into pictures) is open.
bool TrwaWydruk();
// Any job is open.
bool TrwaZadanieDruku();

// Opens a job; true when it is open. Fails with qor::Blad: "Przerwano drukowanie." when the user
// cancels the printer dialog, the busy-printer text when the printer still reports a document.
bool RozpocznijWydruk(const QString& tytul, bool dziurki, bool faktura, bool zapamietaneMarginesy);
void NowaStronaWydruku();
// Closes the job: ends the printer's document, or shows the preview (when not capture-only) and
// frees the pictures (capture-only keeps the first one, ObrazStrony()).
void ZakonczWydruk();
// Drops the open job without finishing it: nothing goes to the printer or into the PDF file
// (a document that failed half-way, such as a refused table).
void PorzucWydruk();
// Page pictures while drawing to the preview, else the printer's page number.
int LiczbaStron();
// The current canvas of an open job.
QPainter& Plotno();

// The page pictures of an open preview job (and of the preview window while it shows).
QList<const QPicture*> StronyWydruku();
int BiezacaStrona(); // index into StronyWydruku()
void UstawBiezacaStrone(int indeks);
// The sheet of a page picture at 96 dpi.
QSize RozmiarStronyPodgladu();
// The page picture kept by the last capture-only job.
const QPicture& ObrazStrony();

// The printer dialog through the seam; true for print or preview (preview sets doPodgladu).
bool OknoDrukowania(const QString& tytul);
// The same dialog without the printer list, copies, options and orientation.
bool OknoDrukowaniaUproszczone(const QString& tytul);
inline constexpr const char* RodzajOknaDrukowania = "drukowanie";
// The preview window, shown modally by ZakonczWydruk (registered by the window library).
void UstawOknoPodgladu(std::function<void()> okno);

// Draws a page picture of the job (StronyWydruku) with its sheet stretched over `cel`.
void RysujStronePodgladu(QPainter& p, const QPicture& strona, const QRectF& cel);

// What the system print dialog chose for printing from the preview.
struct WyborDruku {
    QString drukarka; // the print system's printer (empty: the current one)
    QString plik;     // "print to file": the PDF written here (the printer is then unused)
    int kopie = 1;
    int odStrony = 0, doStrony = 0; // page range, from 1; 0: from the first / to the last page
};
// The system print dialog through the seam: question kind "drukSystemowy", fields "tytul"
// (the document name), "drukarka" (the current printer), "plik" (the file suggested for
// printing to a file), "kopie" and "liczbaStron"; answer: a QVariantMap with the fields of
// WyborDruku ("drukarka", "plik", "kopie", "odStrony", "doStrony"), anything else cancels.
inline constexpr const char* RodzajOknaDrukuSystemowego = "drukSystemowy";
WyborDruku OknoDrukuSystemowego(bool* anulowano);
// Replays the pictures (the chosen range, the chosen copies) on the chosen printer or into the
// chosen file, as the document "PW-" + title: the recorded sheet is placed on the target's sheet
// (on the printer the preview was made for, exactly as recorded). Sets printed and clears
// previewing. False when the printer failed; fails with qor::Blad when nothing could start or the
// file could not be written.
bool DrukujStronyPodgladu(const WyborDruku& wybor);

// ---- drawing operations ----------------------------------------------------------------------

// The platform's text-format flags of DrukujWRamce (numeric values kept).
enum FormatTekstu : int {
    TekstLewo = 0,
    TekstSrodek = 1,
    TekstPrawo = 2,
    TekstPionowoSrodek = 4,
    TekstDol = 8,
    TekstZawijaj = 16,
    TekstJednaLinia = 32,
    TekstBezObcinania = 256,
    TekstTylkoOblicz = 1024,
    TekstBezPrefiksu = 2048,
};
// The Qt flags of a combination of the above.
int FlagiQt(int format);

// The one save slot of the canvas state (text alignment, background, brush, pen, font); saves do
// not nest.
void ZachowajStanPlotna();
void PrzywrocStanPlotna();

// Prints a markup text page by page. `start` 0 opens (and closes) a job of its own (punch holes
// as passed, invoice mode off, stored margins on); otherwise the caller's job goes on from that
// vertical position. `odstep`: tenths of a millimetre between lines; `rozmiar` > 0: font size in
// points. Returns true when a job of its own went to the printer. Pages from the second carry their
// number. Fails like RozpocznijWydruk when its own job cannot open.
bool DrukujTekst(const QString& tytul, const QString& tekst, const QFont* czcionka = nullptr, bool dziurki = false, int start = 0,
                 int odstep = 0, int rozmiar = 0);
// One renderer block in `r`, its top at *pozycja when given; advances *pozycja and returns it
// (or the block's bottom).
int DrukujAkapit(int* pozycja, const QString& tekst, QRect r, int wyrownanie = 0, int rozmiar = 0, const QFont* czcionka = nullptr);
// Expands, measures and draws the text in `r` aligned 0 top, 1 middle, 2 bottom; returns its height.
int DrukujWyrownany(const QString& tekst, QRect r, const QFont* czcionka = nullptr, int wyrownanie = 0, int rozmiar = 0);
// Two texts side by side (split percentage limited to 20 ... 80).
void DrukujDwieKolumny(int* pozycja, const QString& lewy, const QString& prawy, bool prawyDoPrawej, bool zaLewym, int wyrownanieLewego,
                       int rozmiar, const QFont* czcionka, int procent, QRect r);
// A horizontal line at y from lewyX to prawyX, pen `grubosc` pixels; *pozycja advances by both gaps
// (tenths of a millimetre).
void DrukujLinie(int* pozycja, int lewyX, int odstepPrzed, int grubosc, int prawyX, int odstepPo, int y);
// Plain text in a box from x to prawyX: 5 inches tall from y (ending at y with bottom or vertical
// centre alignment); empty text drawn as one space. Returns the size the text needs.
QSize DrukujWRamce(int* pozycja, int x, int y, const QFont* czcionka, int format, const QString& tekst, int prawyX);
// The same in a whole box down to `dol`; empty text drawn as "-".
QSize DrukujWRamce(int* pozycja, int x, int y, const QFont* czcionka, int format, const QString& tekst, int prawyX, int dol);
// Box 2 inches tall in the font size `rozmiar`; no measuring pass. Returns the box width and the text height.
QSize DrukujWRamceRozmiar(int* pozycja, int x, int y, int rozmiar, int format, const QString& tekst, int prawyX);
// Plain text rotated by 90 degrees (reading upwards) from the box's bottom-left corner.
void DrukujPionowo(QRect r, const QString& tekst, int rozmiar = 0, const QFont* czcionka = nullptr);
// One line of plain text at (x, y); returns the line height (font height plus external leading).
int WypiszLinie(int x, int y, const QString& tekst);
// The punch-hole guide, when the job's flag and the option "Dziurki Dziurkacza" are set.
void ZnakiDziurkacza();

} // namespace qor
