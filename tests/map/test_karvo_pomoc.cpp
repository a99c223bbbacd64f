// The help menu of the main window: every command answers the user, none does nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include <memory>

#include "app/nazwa_aplikacji.h"
#include "app/uslugi.h"
#include "map/karvo.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"

namespace {

class KarvoPomoc : public qor::test::SrodowiskoTestowe {
protected:
    static void SetUpTestSuite() { qor::test::ZapewnijAplikacje(); }
};

TEST_F(KarvoPomoc, KazdePolecenieMenuPomocPokazujeKomunikat)
{
    qor::TNazwaAplikacji n;
    n.Produkt = QStringLiteral("Okrevia");
    n.Firma = QStringLiteral("QOR");
    n.Wersja = QStringLiteral("1.2.3.4");
    n.Opis = QStringLiteral("Mapa administracyjna Polski");
    qor::TNazwaAplikacji::ustawDlaProgramu(n);
    auto okno = std::make_unique<TeKarvo>();

    // The command and the text the user gets.
    const struct {
        QAction* UiKarvo::*akcja;
        const char* tekst;
    } przypadki[] = {
        {&UiKarvo::aAktualizacja, "*Automatyczna aktualizacja programu nie jest dostępna w tej wersji."},
        {&UiKarvo::aKontaktTechniczny, "*Kontakt techniczny nie jest dostępny w tej wersji programu."},
        {&UiKarvo::aOProgramie, "*Okrevia\r\nMapa administracyjna Polski\r\nwersja 1.2.3.4\r\nQOR"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        odpowiadacz.wyczysc();
        QAction* a = okno->Ui().*p.akcja;
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        EXPECT_EQ(odpowiadacz.komunikaty(), QStringList{QString::fromUtf8(p.tekst)});
    }
    qor::TNazwaAplikacji::ustawDlaProgramu({});
}

TEST_F(KarvoPomoc, RegisteredOnlineServicesRunFromTheMenuWithTheProductName)
{
    auto okno = std::make_unique<TeKarvo>();
    QStringList wywolane;
    const char16_t* nazwy[] = {qor::usluga::Aktualizacja, qor::usluga::KontaktTechniczny, qor::usluga::OProgramie};
    for (const char16_t* n : nazwy)
        qor::ZarejestrujUsluge(QString::fromUtf16(n),
                               [&wywolane, n](const QString& produkt) { wywolane << QString::fromUtf16(n) + QLatin1Char(':') + produkt; });
    okno->Ui().aAktualizacja->trigger();
    okno->Ui().aKontaktTechniczny->trigger();
    okno->Ui().aOProgramie->trigger();
    for (const char16_t* n : nazwy) qor::ZarejestrujUsluge(QString::fromUtf16(n), {});
    EXPECT_EQ(wywolane, (QStringList{QStringLiteral("aktualizacja:Okrevia"), QStringLiteral("kontaktTechniczny:Okrevia"),
                                     QStringLiteral("oProgramie:")}));
    EXPECT_TRUE(odpowiadacz.komunikaty().isEmpty());
}

} // namespace
