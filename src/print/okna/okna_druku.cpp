#include "print/okna/okna_druku.h"

#include <QApplication>
#include <QFileDialog>

#include "persistence/okna.h"
#include "print/okna/dprinter.h"
#include "print/okna/qorPrinterDialog.h"
#include "print/okna/ustawieniadrukowania.h"
#include "print/kratki.h"
#include "print/wydruk.h"

namespace qor::druk {

std::function<void()>& ArkuszTestowy()
{
    static std::function<void()> f = [] { DrukujLinijkeIPasery(); };
    return f;
}

void OknoUstawienPrzelacznika() { UstawieniaDrukowania(); }

void ZarejestrujOknaDruku()
{
    ZarejestrujPodglad();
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
