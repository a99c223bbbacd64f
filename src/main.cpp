// orba: the county map of Poland.
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <optional>

#include "app/aplikacja.h"
#include "app/okna/okna_aplikacji.h"
#include "app/praca_obok.h"
#include "app/sygnaly.h"
#include "business/banki.h"
#include "business/urzedy.h"
#include "app/okna/opcje_kopii.h"
#include "app/qorbackup.h"
#include "app/zestawy.h"
#include "map/dde.h"
#include "map/karvo.h"
#include "map/model/powiaty.h"
#include "online/okna/uslugi_online.h"
#include "postal/kody.h"
#include "print/okna/okna_druku.h"
#include "print/opcje.h"
#include "setup/okna/setup.h"
#include "ui/qorInputBox.h"
#include "persistence/komunikaty.h"
#include "persistence/okna.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/srodowisko.h"
#include "persistence/start.h"

namespace {
class PoczatekZamykania : public QObject {
public:
    PoczatekZamykania(QWidget& okno, std::optional<qor::ZapisGrupowy>& grupa) : okno_(okno), grupa_(grupa)
    {
        okno.installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == &okno_ && e->type() == QEvent::Close && !grupa_) {
            grupa_.emplace();
            QTimer::singleShot(0, this, [this] {
                if (okno_.isVisible() && grupa_) grupa_.reset();
            });
        }
        return false;
    }

private:
    QWidget& okno_;
    std::optional<qor::ZapisGrupowy>& grupa_;
};
} // namespace

namespace {
// The family fontconfig gives for a generic name (the first of its list), empty when none.
QString RodzinaDlaNazwyOgolnej(const QString& nazwa)
{
    QString wynik;
    FcPattern* wzor = FcPatternCreate();
    if (!wzor) return wynik;
    const QByteArray n = nazwa.toUtf8();
    FcPatternAddString(wzor, FC_FAMILY, reinterpret_cast<const FcChar8*>(n.constData()));
    FcConfigSubstitute(nullptr, wzor, FcMatchPattern);
    FcDefaultSubstitute(wzor);
    FcResult r = FcResultNoMatch;
    if (FcPattern* dopasowany = FcFontMatch(nullptr, wzor, &r)) {
        FcChar8* rodzina = nullptr;
        if (FcPatternGetString(dopasowany, FC_FAMILY, 0, &rodzina) == FcResultMatch && rodzina)
            wynik = QString::fromUtf8(reinterpret_cast<const char*>(rodzina));
        FcPatternDestroy(dopasowany);
    }
    FcPatternDestroy(wzor);
    return wynik;
}

// A desktop without a font setting of its own gives the application the generic "Sans Serif",
// which is no installed family: the first text of every font would then ask fontconfig for a
// whole sorted list of fallbacks to find the family that is drawn anyway. That family is named
// at once (the same faces, sizes and hinting are drawn).
void UstawRodzineCzcionkiAplikacji(const QString& rodzina)
{
    QFont f = QGuiApplication::font();
    if (rodzina.isEmpty() || f.family() != QLatin1String("Sans Serif")) return;
    f.setFamily(rodzina);
    QGuiApplication::setFont(f);
}
} // namespace

int main(int argc, char** argv)
{
    // "orba --version": the version the About window shows, without starting anything.
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--version") == 0) {
            std::printf("Okrevia %s\n", qor::TNazwaAplikacji::wbudowane().Wersja.toUtf8().constData());
            return 0;
        }
    }
    QElapsedTimer czas;
    czas.start();
    // The font configuration (fontconfig reads and parses tens of files) that every text needs is
    // read on another processor while the application object connects to the display and loads its
    // plugins, which use no font; the start hooks show the first texts.
    QString rodzinaOgolna; // what the desktop's generic "Sans Serif" stands for here
    std::optional<qor::app::PracaObok> czcionki(std::in_place, [&rodzinaOgolna] {
        FcInit();
        rodzinaOgolna = RodzinaDlaNazwyOgolnej(QStringLiteral("Sans Serif"));
    });
    qor::TQorAplikacjaQt app(argc, argv);
    czcionki.reset();
    UstawRodzineCzcionkiAplikacji(rodzinaOgolna);
    // The running processes, which the application step (6) looks through for other programs of
    // the maker, are listed meanwhile, while the splash shows and the first data is read.
    qor::ZacznijSciezkiProcesow();
    QApplication::setApplicationName(QStringLiteral("Okrevia"));
    // The window belongs to the desktop entry pl.qor.orba.desktop (its StartupWMClass is "Okrevia").
    QGuiApplication::setDesktopFileName(QStringLiteral("pl.qor.orba"));
    qor::wlaczOdpowiadaczZeSrodowiska(); // automated runs answer every question by script

    // First phase: the start hooks of every module, in the fixed order of their steps.
    qor::ZarejestrujHakiSzkieletu();
    qor::ui::ZarejestrujStandardoweOkna();
    qor::ZarejestrujOpcjeDruku();      // 4: print options (saved again at the end)
    qor::druk::ZarejestrujOknaDruku(); // printer dialog, preview
    qor::ZarejestrujOknoPrzelacznika(QStringLiteral("/ustawienia"), qor::druk::OknoUstawienPrzelacznika);
    qor::ZarejestrujUslugiOnline();               // technical contact, About window, update
    qor::ZarejestrujBanki();                      // 5: bank directory
    qor::ZarejestrujKopieZapasowe();              // 4: backup settings; the small copy before every save
    qor::ZarejestrujZestawyDanych();              // 4: the current data set, read before any list opens
    qor::ZarejestrujOknaKopiiZapasowych();        // backup options ("/kopiezapasowe"), restore window
    qor::mapa::ZarejestrujDaneMapy();             // 7: county data
    qor::mapa::ZarejestrujDde();                  // 7: commands of other programs
    qor::ZarejestrujUrzedy();                     // 8: tax offices
    qor::poczta::ZarejestrujKody();               // 9: postal codes
    qor::setup::ZarejestrujNarzedziaInstalacji(); // 2: fonts; installer, uninstaller, shortcut check
    // Start-up writes each settings and registry store once, when the main window shows (or the
    // program ends early): the values of the hooks are collected in memory meanwhile.
    std::optional<qor::ZapisGrupowy> zapisyStartu(std::in_place);
    try {
        if (qor::UruchomStart() == qor::WynikStartu::ZakonczProgram) return 0;
    } catch (const std::exception& e) {
        qor::PokazBlad(e);
        qor::UruchomKoniec();
        return 1;
    }

    // Second phase: the application, its title, the main window and the message loop.
    QApplication::setApplicationDisplayName(QString());
    qor::UstawTytulAplikacji(QStringLiteral("Okrevia"));
    int wynik = 0;
    std::optional<qor::ZapisGrupowy> zapisyKonca;
    {
        TeKarvo okno;
        okno.setWindowTitle(QStringLiteral("Okrevia"));
        qor::SetCurrentDataSet(qor::CurrentDataSet()); // the caption names the current data set
        qor::app::KonczPrzySygnalach();                // SIGTERM, SIGINT, log-out: the end of closing the window
        // Commands of other programs go to the main window while it exists.
        qor::mapa::SerwerProgramu().UstawCel([&okno]() -> qor::mapa::CelPolecenDde* { return &okno.CelDde(); });
        // Shutdown begins when the main window closes (it stores its placement then): from there
        // on the writes are collected until the end hooks have run. A close the window refuses
        // ends the collection again.
        PoczatekZamykania zamykanie(okno, zapisyKonca);
        const bool pokazane = qor::AutomatyczniePokazOknoGlowne();
        if (pokazane) okno.show();
        qor::KoniecStartu();
        zapisyStartu.reset();
        qor::srodowisko().odnotujEtap(QStringLiteral("okno pokazane"));
        // For start-up timing: QOR_ZAKONCZ_PO_POKAZANIU=1 ends the program once the window shows.
        if (qEnvironmentVariable("QOR_ZAKONCZ_PO_POKAZANIU") == QLatin1String("1")) {
            QTimer::singleShot(0, &app, [&] {
                std::fprintf(stderr, "Okno główne pokazane po %lld ms\n", static_cast<long long>(czas.elapsed()));
                QCoreApplication::quit();
            });
        }
        if (pokazane) wynik = app.exec();
        // Shutdown, like start-up, writes each store once: the window's placement and options
        // and what the end hooks store.
        qor::srodowisko().odnotujEtap(QStringLiteral("petla zakonczona"));
        if (!zapisyKonca) zapisyKonca.emplace();
        qor::mapa::SerwerProgramu().UstawCel({});
    }
    qor::UruchomKoniec();
    zapisyKonca.reset();
    qor::srodowisko().odnotujEtap(QStringLiteral("koniec"));
    return wynik;
}
