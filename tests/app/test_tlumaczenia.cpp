// The toolkit's own texts (file dialog, edit menu of text fields, standard buttons) are Polish.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>

#include "app/aplikacja.h"
#include "app/okna/okna_aplikacji.h"

namespace {

TEST(Tlumaczenia, TekstyBibliotekiOknaSaPolskie)
{
    ASSERT_TRUE(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_pl.qm")))
        << "brak tłumaczeń Qt (pakiet qt6-translations-l10n, scripts/install-deps.sh)";
    static int argc = 1;
    static char* argv[] = {(char*)"t", nullptr};
    static qor::TQorAplikacjaQt app(argc, argv);

    // Texts a user meets in the file dialog and in the edit menu of every text field.
    const struct {
        const char* kontekst;
        const char* angielski;
        const char* polski;
    } przypadki[] = {
        {"QFileSystemModel", "Name", "Nazwa"},
        {"QFileSystemModel", "Size", "Rozmiar"},
        {"QFileSystemModel", "Date Modified", "Data modyfikacji"},
        {"QLineEdit", "&Undo", "&Cofnij"},
        {"QLineEdit", "&Paste", "&Wklej"},
        {"QLineEdit", "Select All", "Zaznacz wszystko"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.angielski);
        EXPECT_EQ(QCoreApplication::translate(p.kontekst, p.angielski), QString::fromUtf8(p.polski));
    }
    QDialogButtonBox przyciski(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(przyciski.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
}

} // namespace
