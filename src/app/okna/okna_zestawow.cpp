#include "app/okna/okna_zestawow.h"

#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>

#include "app/okna/splash.h"
#include "app/zestawy.h"
#include "persistence/okna.h"

namespace qor {

void ZarejestrujOknaZestawow()
{
    UstawOknaZestawow({[](const QString& tytul) {
                           if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
                           for (QWidget* w : QApplication::topLevelWidgets())
                               if (auto* g = qobject_cast<QMainWindow*>(w)) g->setWindowTitle(tytul);
                       },
                       [] {
                           if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
                           for (QWidget* w : QApplication::topLevelWidgets())
                               if (w->isVisible()) w->update();
                       }});
    app::UstawAkcjeKoncaLadowania([] { SetCurrentDataSet(CurrentDataSet()); });
    if (!jestOkno(QString::fromLatin1(RodzajWyboruPliku)))
        zarejestrujOkno(QString::fromLatin1(RodzajWyboruPliku), [](const Zapytanie& z) -> QVariant {
            // "Opis|*.wzór|Opis|*.wzór" as Qt's "Opis (*.wzór);;Opis (*.wzór)".
            const QStringList czesci = z.pole(QStringLiteral("filtr")).toString().split(QLatin1Char('|'));
            QStringList filtry;
            for (int i = 0; i + 1 < czesci.size(); i += 2) filtry << czesci[i] + QStringLiteral(" (") + czesci[i + 1] + QLatin1Char(')');
            const bool zapis = z.pole(QStringLiteral("zapis")).toBool();
            QFileDialog d(QApplication::activeWindow(), z.pole(QStringLiteral("tytul")).toString(),
                          z.pole(QStringLiteral("katalog")).toString());
            d.setNameFilters(filtry);
            d.setAcceptMode(zapis ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            d.setFileMode(zapis ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
            d.setOption(QFileDialog::DontUseNativeDialog, true);
            d.setOption(QFileDialog::DontConfirmOverwrite, true); // asked in Polish by the caller
            d.selectFile(z.pole(QStringLiteral("nazwa")).toString());
            d.setLabelText(QFileDialog::LookIn, QStringLiteral("Szukaj w:"));
            d.setLabelText(QFileDialog::FileName, QStringLiteral("Nazwa pliku:"));
            d.setLabelText(QFileDialog::FileType, QStringLiteral("Typ pliku:"));
            d.setLabelText(QFileDialog::Accept, zapis ? QStringLiteral("&Zapisz") : QStringLiteral("&Otwórz"));
            d.setLabelText(QFileDialog::Reject, QStringLiteral("Anuluj"));
            if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
            return d.selectedFiles().first();
        });
}

} // namespace qor
