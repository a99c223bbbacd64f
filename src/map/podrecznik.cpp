#include "map/podrecznik.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QFileInfo>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include "app/aplikacja.h"
#include "online/powloka.h"
#include "persistence/komunikaty.h"
#include "persistence/srodowisko.h"

namespace qor::mapa {

QString FolderPodrecznika()
{
    const QFileInfo plik(PlikPomocy());
    if (plik.isFile() && plik.fileName().compare(QLatin1String("index.html"), Qt::CaseInsensitive) == 0) return plik.absolutePath();
    const QString w = ZnajdzPodrecznik(srodowisko().folderProgramu());
    return w.isEmpty() ? QString() : QFileInfo(w).absolutePath();
}

QString StronaPodrecznika(const QWidget* okno)
{
    for (const QWidget* w = okno; w; w = w->parentWidget()) {
        const QString s = w->property("StronaPodrecznika").toString();
        if (!s.isEmpty()) return s;
    }
    if (!okno) return QStringLiteral("index.html");
    // The windows of the other modules, by their names.
    static const QHash<QString, QString> strony = {
        {QStringLiteral("pd"), QStringLiteral("listy.html#powiaty")},
        {QStringLiteral("pdMiastaGminy"), QStringLiteral("listy.html#miasta")},
        {QStringLiteral("eAutoAktualizacja"), QStringLiteral("inne-okna.html#aktualizacja")},
        {QStringLiteral("eKontaktTechniczny"), QStringLiteral("inne-okna.html#kontakt")},
        {QStringLiteral("eAbout"), QStringLiteral("inne-okna.html#o-programie")},
        {QStringLiteral("TeOpcjeKopiiZapasowych"), QStringLiteral("kopie.html#opcje")},
        {QStringLiteral("eInstaluj_MainForm"), QStringLiteral("inne-okna.html#instalator")},
        {QStringLiteral("eUsuwator_MainForm"), QStringLiteral("inne-okna.html#instalator")},
        {QStringLiteral("TeQorPrinterDialog"), QStringLiteral("eksport-druk.html#druk")},
        {QStringLiteral("TeDPrinter"), QStringLiteral("eksport-druk.html#druk")},
        {QStringLiteral("TeUstawieniaDrukowania"), QStringLiteral("dane-ustawienia.html#ustawienia")},
    };
    return strony.value(okno->window()->objectName(), QStringLiteral("index.html"));
}

bool OtworzPodrecznik(const QString& strona)
{
    const QString folder = FolderPodrecznika();
    const QString plik = strona.section(QLatin1Char('#'), 0, 0);
    const QString kotwica = strona.section(QLatin1Char('#'), 1);
    const QString sciezka = QDir(folder).filePath(plik.isEmpty() ? QStringLiteral("index.html") : plik);
    if (folder.isEmpty() || !QFileInfo(sciezka).isFile()) {
        Komunikat(QStringLiteral("Nie znaleziono podręcznika programu.\r\nZainstaluj program ponownie."));
        return false;
    }
    QUrl adres = QUrl::fromLocalFile(sciezka);
    if (!kotwica.isEmpty()) adres.setFragment(kotwica);
    const QString brak = QStringLiteral("Nie udało się otworzyć podręcznika w przeglądarce.\r\nPodręcznik jest w pliku ") +
                         QDir::toNativeSeparators(sciezka) + QStringLiteral(". Otwórz go dowolną przeglądarką stron WWW.");
    if (OtwieranieZastapione()) {
        if (OtworzAdres(adres)) return true;
        Komunikat(brak);
        return false;
    }
    // xdg-open itself tells whether the desktop has a program for the page: it ends with an error
    // at once when there is none (a browser it starts may keep it running; that is success).
    const QString xdg = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdg.isEmpty()) {
        Komunikat(brak);
        return false;
    }
    auto* p = new QProcess(QCoreApplication::instance());
    QObject::connect(p, &QProcess::finished, p, [p, brak](int kod, QProcess::ExitStatus jak) {
        p->deleteLater();
        if (kod != 0 || jak != QProcess::NormalExit) Komunikat(brak);
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, brak](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;
        p->deleteLater();
        Komunikat(brak);
    });
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->start(xdg, {adres.toString(QUrl::FullyEncoded)});
    return true;
}

namespace {
// F1 that reached a window without an F1 command of its own (its key press was not turned into a
// shortcut): the manual at that window's page.
class PomocF1 : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_F1 || k->modifiers() != Qt::NoModifier || k->isAutoRepeat()) return false;
        auto* w = static_cast<QWidget*>(o);
        // The key press goes to the focused widget first, then up its parents: once is enough.
        if (QApplication::focusWidget() && w != QApplication::focusWidget()) return false;
        OtworzPodrecznik(StronaPodrecznika(w));
        return true;
    }
};
} // namespace

void WlaczPomocF1()
{
    static bool wlaczona = false;
    if (wlaczona || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    wlaczona = true;
    QCoreApplication::instance()->installEventFilter(new PomocF1(QCoreApplication::instance()));
}

} // namespace qor::mapa
