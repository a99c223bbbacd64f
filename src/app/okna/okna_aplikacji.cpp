#include "app/okna/okna_aplikacji.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTranslator>
#include <QWidget>

#include "app/okna/kursory.h"
#include "app/okna/splash.h"
#include "persistence/komunikaty.h"
#include "persistence/obsluga_splash.h"
#include "persistence/rejestr_typow.h"
#include "ui/qorWarningDialog.h"

namespace qor {

TQorAplikacjaQt::TQorAplikacjaQt(int& argc, char** argv) : QApplication(argc, argv)
{
    // The toolkit's own texts (file dialogs, the edit menu of text fields, standard buttons) in
    // Polish, like every text of the program; without the translation files they stay English.
    auto* t = new QTranslator(this);
    if (t->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(t);
    else delete t;
}

bool TQorAplikacjaQt::notify(QObject* odbiorca, QEvent* zdarzenie)
{
    try {
        return QApplication::notify(odbiorca, zdarzenie);
    } catch (const std::exception& e) {
        PokazBlad(e);
    } catch (...) {
        PokazNieznanyBlad();
    }
    return false;
}

// ---- the application object ----------------------------------------------------------------

namespace {
tQorApplication*& biezacaAplikacja()
{
    static tQorApplication* a = nullptr;
    return a;
}
} // namespace

tQorApplication::tQorApplication(QObject* parent) : QObject(parent)
{
    biezacaAplikacja() = this;
    const QScreen* ekran = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    standardowe_ = JestPrzelacznik(QStringLiteral("/kolorystandardowe")) || (ekran && ekran->depth() <= 15);
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

tQorApplication::~tQorApplication()
{
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    if (biezacaAplikacja() == this) biezacaAplikacja() = nullptr;
}

tQorApplication* tQorApplication::instancja() { return biezacaAplikacja(); }

void tQorApplication::nadajKoloryStandardowe(QWidget* okno)
{
    const QPalette standard = okno->style()->standardPalette();
    okno->setPalette(standard);
    for (QWidget* w : okno->findChildren<QWidget*>()) w->setPalette(standard);
}

bool tQorApplication::eventFilter(QObject* o, QEvent* e)
{
    if (standardowe_ && e->type() == QEvent::WindowActivate) {
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow() && !w->property("qorKoloryStandardowe").toBool()) {
            w->setProperty("qorKoloryStandardowe", true);
            nadajKoloryStandardowe(w);
        }
    }
    return QObject::eventFilter(o, e); // the event goes on to its own handlers
}

namespace {
bool zEkranem() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// The splash texts and cursors the persistence layer asks for while it works.
void podlaczObslugePersystencji()
{
    ObslugaSplash s;
    s.pokaz = [](const QString& t) {
        if (zEkranem()) app::KomunikatSplash(t);
    };
    s.komunikat = s.pokaz;
    s.ukryj = [] {
        if (app::Splash()) app::Splash()->ukryjZa(10);
    };
    s.koniec = [] { app::KoniecSplash(); }; // without a window it still runs the end action
    s.postep = [](int pozycja, int maksimum) {
        if (zEkranem()) app::PostepSplash(pozycja, maksimum);
    };
    UstawObslugeSplash(s);
    ObslugaKursora k;
    k.ustaw = [](Kursor kursor) {
        static bool nasz = false;
        if (!zEkranem()) return;
        if (kursor == Kursor::Normalny) {
            if (nasz) QApplication::restoreOverrideCursor();
            nasz = false;
            return;
        }
        const QCursor c = kursor == Kursor::Zapis      ? app::Kursor(181)
                          : kursor == Kursor::Szukanie ? app::Kursor(191)
                                                       : QCursor(Qt::WaitCursor);
        if (nasz) QApplication::changeOverrideCursor(c);
        else QApplication::setOverrideCursor(c);
        nasz = true;
    };
    k.nastepnaKlatka = [] {
        static int klatka = 0;
        if (zEkranem() && QApplication::overrideCursor()) QApplication::changeOverrideCursor(app::KlatkaPetli(klatka++));
    };
    UstawObslugeKursora(k);
}
} // namespace

void ZarejestrujHakiSzkieletu()
{
    ui::ZarejestrujOknoUwagi();
    podlaczObslugePersystencji();
    UstawPrzywracanieKursora([] {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        ZapomnijKursorStartu();
    });
    ZarejestrujHak({1,
                    QStringLiteral("Typy trwałe"),
                    [] {
                        RejestrujTypyPodstawowe();
                        return WynikStartu::Dalej;
                    },
                    {}});
    ZarejestrujHak({2,
                    QStringLiteral("Kursory"),
                    [] {
                        app::ZaladujKursory();
                        return WynikStartu::Dalej;
                    },
                    {}});
    ZarejestrujHak({3, QStringLiteral("Splash"),
                    [] {
                        UstawNazweProgramu(TNazwaAplikacji::programu().Produkt);
                        if (qobject_cast<QApplication*>(QCoreApplication::instance())) app::PokazSplash();
                        return WynikStartu::Dalej;
                    },
                    [] { app::ZniszczSplash(); }});
    UstawTworceObiektuAplikacji([]() -> std::unique_ptr<QObject> { return std::make_unique<tQorApplication>(); });
    ZarejestrujHak({6, QStringLiteral("Aplikacja"),
                    [] {
                        app::ZarejestrujKursor(3, QCursor(Qt::PointingHandCursor));
                        app::ZarejestrujKursor(4, QCursor(Qt::ArrowCursor));
                        return KrokAplikacji();
                    },
                    [] { KoniecAplikacji(); }});
}

} // namespace qor
