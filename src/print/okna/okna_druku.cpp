#include "print/okna/okna_druku.h"

#include "persistence/srodowisko.h"

#include <QApplication>
#include <QFileDialog>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>

#include "persistence/okna.h"
#include "print/okna/dprinter.h"
#include "print/okna/qorPrinterDialog.h"
#include "print/okna/ustawieniadrukowania.h"
#include "print/kratki.h"
#include "print/wydruk.h"

namespace qor::druk {

namespace {
struct StanOkienDruku {
    std::function<void()> arkuszTestowy = [] { DrukujLinijkeIPasery(); };
};
} // namespace

std::function<void()>& ArkuszTestowy() { return srodowisko().stan<StanOkienDruku>().arkuszTestowy; }

void OknoUstawienPrzelacznika() { UstawieniaDrukowania(); }

namespace {

// The system print dialog for printing from the preview, on the program's printer: the printer,
// its properties, copies, page range and "print to file" chosen there stay with the printer.
QVariant OknoDrukuSystemowegoQt(const Zapytanie& z)
{
    QPrinter& d = Drukarka();
    const int stron = std::max(1, z.pole(QStringLiteral("liczbaStron")).toInt());
    d.setDocName(z.pole(QStringLiteral("tytul")).toString());
    // The built-in "PDF" printer is the dialog's "print to file", with the suggested file.
    if (JestDrukarkaPdf()) d.setOutputFileName(z.pole(QStringLiteral("plik")).toString());
    else d.setOutputFileName(QString());
    d.setCopyCount(std::max(1, z.pole(QStringLiteral("kopie")).toInt()));
    d.setPrintRange(QPrinter::AllPages);
    d.setPageRanges(QPageRanges());
    QPrintDialog okno(&d, QApplication::activeWindow());
    okno.setWindowTitle(QStringLiteral("Drukuj"));
    okno.setMinMax(1, stron);
    // The page range is applied by the program (the pages are replayed), not by the print system.
    okno.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies |
                    QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintToFile);
    if (okno.exec() != QDialog::Accepted) return {};
    QVariantMap w;
    const QString plik = d.outputFormat() == QPrinter::PdfFormat ? d.outputFileName() : QString();
    w.insert(QStringLiteral("plik"), plik);
    w.insert(QStringLiteral("drukarka"), plik.isEmpty() ? d.printerName() : QString());
    w.insert(QStringLiteral("kopie"), d.copyCount());
    if (d.printRange() == QPrinter::PageRange) {
        w.insert(QStringLiteral("odStrony"), d.fromPage());
        w.insert(QStringLiteral("doStrony"), d.toPage());
    }
    d.setPrintRange(QPrinter::AllPages);
    d.setPageRanges(QPageRanges());
    // A file chosen for a real printer leaves that printer printing on paper next time.
    if (!plik.isEmpty() && !JestDrukarkaPdf()) {
        d.setOutputFileName(QString());
        d.setOutputFormat(QPrinter::NativeFormat);
        d.setPrinterName(NazwaDrukarki());
    }
    return w;
}

} // namespace

void ZarejestrujOknaDruku()
{
    ZarejestrujPodglad();
    zarejestrujOkno(QString::fromLatin1(RodzajOknaDrukuSystemowego), OknoDrukuSystemowegoQt);
    zarejestrujOkno(QString::fromLatin1(RodzajOknaDrukowania), [](const Zapytanie& z) -> QVariant {
        TeQorPrinterDialog d(z.pole(QStringLiteral("uproszczone")).toBool(), QApplication::activeWindow());
        d.UstawTytul(z.pole(QStringLiteral("tytul")).toString());
        return d.exec();
    });
    if (!jestOkno(QStringLiteral("zapiszPlik"))) {
        zarejestrujOkno(QStringLiteral("zapiszPlik"), [](const Zapytanie& z) -> QVariant {
            QFileDialog d(QApplication::activeWindow(), z.pole(QStringLiteral("tytul")).toString(),
                          z.pole(QStringLiteral("katalog")).toString(), z.pole(QStringLiteral("filtr")).toString());
            d.setAcceptMode(QFileDialog::AcceptSave);
            d.setFileMode(QFileDialog::AnyFile);
            d.setDefaultSuffix(z.pole(QStringLiteral("rozszerzenie")).toString());
            d.setOption(QFileDialog::DontUseNativeDialog, true);
            if (z.pola.contains(QStringLiteral("nazwa"))) d.selectFile(z.pole(QStringLiteral("nazwa")).toString());
            d.setLabelText(QFileDialog::LookIn, QStringLiteral("Szukaj w:"));
            d.setLabelText(QFileDialog::FileName, QStringLiteral("Nazwa pliku:"));
            d.setLabelText(QFileDialog::FileType, QStringLiteral("Typ pliku:"));
            d.setLabelText(QFileDialog::Accept, QStringLiteral("&Zapisz"));
            d.setLabelText(QFileDialog::Reject, QStringLiteral("Anuluj"));
            if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
            return d.selectedFiles().first();
        });
    }
}

} // namespace qor::druk
