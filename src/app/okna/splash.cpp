#include "app/okna/splash.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

#include "app/nazwa_aplikacji.h"
#include "ui/qorInputBox.h"
#include "persistence/slownie.h"
#include "persistence/zegar.h"
#include "persistence/dziennik.h"

namespace qor::app {

namespace {
TeDm_Splash*& okno()
{
    static TeDm_Splash* o = nullptr;
    return o;
}
std::function<void()>& akcjaKonca()
{
    static std::function<void()> a;
    return a;
}

QLabel* etykieta(QWidget* rodzic, const QString& tekst, const QColor& kolor, bool gruba, int punkty = 0)
{
    auto* l = new QLabel(tekst, rodzic);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, kolor);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(gruba);
    if (punkty) f.setPointSize(punkty);
    l->setFont(f);
    return l;
}

TeDm_Splash* utworz()
{
    if (!okno()) okno() = new TeDm_Splash;
    return okno();
}

void pokaz(TeDm_Splash* s)
{
    if (!s->isVisible()) s->show();
    s->repaint();
}
} // namespace

QString CzasTrwaniaMs(qint64 ms) { return CzasTrwania(double(std::max<qint64>(ms, 0)) / 86400000.0); }

TeDm_Splash::TeDm_Splash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TeDm_Splash"));
    setAttribute(Qt::WA_QuitOnClose, false); // never keeps the program running on its own
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(474, 154);
    // Tahoma 8 as in every window of the program (the same font engine as the main window's
    // then, loaded once), or the window font that stands in for it where it is missing.
    setFont(ui::CzcionkaOkien());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    const TNazwaAplikacji& n = TNazwaAplikacji::programu();
    const QColor jasny(0xF0, 0xF2, 0xE3);

    // Every part has its place in the fixed window, so showing it measures no text (no layout
    // asks the labels for their sizes): each label lays its text out once, when it is painted.
    auto* ramka = new QFrame(this);
    ramka->setFrameShape(QFrame::Box);
    ramka->setLineWidth(1);
    ramka->setGeometry(0, 0, 474, 154);

    auto* panel = new QWidget(ramka);
    panel->setGeometry(2, 2, 470, 134);
    constexpr int lewa = 6, szerokosc = 458; // inside the panel's border of 6
    lbProdukt = etykieta(panel, n.Produkt, QColor(0x89, 0x3A, 0x3A), true, 14);
    lbProdukt->setObjectName(QStringLiteral("lbProdukt"));
    const int wysProduktu = QFontMetrics(lbProdukt->font()).height();
    lbProdukt->setGeometry(lewa, lewa, szerokosc, wysProduktu);
    const int yOpisu = lewa + wysProduktu + 6;
    lbOpis = etykieta(panel, n.Opis, Qt::black, false);
    lbOpis->setObjectName(QStringLiteral("lbOpis"));
    lbOpis->setAutoFillBackground(true);
    QPalette po = lbOpis->palette();
    po.setColor(QPalette::Window, jasny);
    lbOpis->setPalette(po);
    lbOpis->setWordWrap(true);
    lbOpis->setGeometry(lewa, yOpisu, szerokosc - 113 - 6, 53);
    auto* logo = new QLabel(panel);
    logo->setGeometry(lewa + szerokosc - 113, yOpisu, 113, 53);
    const int wysWiersza = QFontMetrics(font()).height();
    const int yPaska = yOpisu + 53 + 6;
    lbWersja = etykieta(panel, QStringLiteral("   wersja ") + n.Wersja, Qt::black, false);
    lbWersja->setObjectName(QStringLiteral("lbWersja"));
    lbWersja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbWersja->setGeometry(lewa, yPaska, szerokosc - 120 - 6, wysWiersza);
    lbUwagi = etykieta(panel, QStringLiteral("   z ") + n.Uwagi, Qt::black, true);
    lbUwagi->setObjectName(QStringLiteral("lbUwagi"));
    lbUwagi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbUwagi->setGeometry(lewa + szerokosc - 120, yPaska, 120, wysWiersza);
    // Below them, shown while a job reports progress: the bar and the estimate, down to the
    // panel's lower edge.
    lbIleJeszcze = etykieta(panel, QString(), QColor(0x32, 0x5C, 0x76), true);
    lbIleJeszcze->setObjectName(QStringLiteral("lbIleJeszcze"));
    lbIleJeszcze->setGeometry(lewa, 134 - 1 - wysWiersza, szerokosc, wysWiersza);
    lbIleJeszcze->hide();
    ProgressBar1 = new QProgressBar(panel);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(lewa, std::max(yPaska + wysWiersza + 2, lbIleJeszcze->y() - 11), szerokosc, 10);
    ProgressBar1->hide();

    lbCo = etykieta(ramka, QStringLiteral(" Odczytuję dane..."), jasny, true);
    lbCo->setObjectName(QStringLiteral("lbCo"));
    lbCo->setAutoFillBackground(true);
    QPalette pc = lbCo->palette();
    pc.setColor(QPalette::Window, QColor(0x93, 0x9F, 0x4A));
    lbCo->setPalette(pc);
    lbCo->setGeometry(2, 136, 470, 16);

    if (const QScreen* e = QGuiApplication::primaryScreen()) move(e->availableGeometry().center() - rect().center());

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TeDm_Splash::sprawdzTimer);
    wlaczTimer(); // running from the moment the window exists
}

void TeDm_Splash::ustawInterwal(int ms)
{
    interwal_ = ms;
    if (wlaczony_) wlaczTimer(); // a new interval starts the count again
}

void TeDm_Splash::wlaczTimer()
{
    wlaczony_ = true;
    termin_ = Zegar::ms() + interwal_;
    Timer1->start(interwal_);
}

void TeDm_Splash::ukryjZa(int ms)
{
    wlaczony_ = true;
    termin_ = Zegar::ms() + ms;
    Timer1->start(ms);
}

void TeDm_Splash::wylaczTimer()
{
    wlaczony_ = false;
    Timer1->stop();
}

void TeDm_Splash::sprawdzTimer()
{
    if (!wlaczony_) return;
    const qint64 zostalo = termin_ - Zegar::ms();
    if (zostalo > 0) {
        Timer1->start(int(std::min<qint64>(zostalo, std::max(interwal_, 10))));
        return;
    }
    tykniecie();
}

void TeDm_Splash::tykniecie()
{
    wylaczTimer();
    if (isVisible()) hide();
}

void TeDm_Splash::Postep(int pozycja, int maksimum)
{
    if (!isVisible()) show();
    wylaczTimer();
    ProgressBar1->setRange(0, std::max(0, maksimum));
    ProgressBar1->show();
    const QDateTime teraz = Zegar::teraz();
    if (!Start.isValid()) Start = teraz;
    ProgressBar1->setValue(pozycja);
    if (pozycja > 3 && pozycja < 0.9 * maksimum && Start.isValid() && teraz.date() == Start.date()) {
        const qint64 uplynelo = Start.msecsTo(teraz);
        const double calosc = double(uplynelo) * (double(maksimum) / double(pozycja));
        lbIleJeszcze->setText(QStringLiteral("jeszcze ok. ") + CzasTrwaniaMs(qint64(calosc - double(uplynelo) + 0.5)));
        lbIleJeszcze->show();
    }
    repaint();
    QCoreApplication::processEvents();
}

TeDm_Splash* Splash() { return okno(); }

void PokazSplash() { pokaz(utworz()); }

void KomunikatSplash(const QString& tekst)
{
    TeDm_Splash* s = utworz();
    // Painted once, with the new text (not once before it as well); a splash already on the
    // screen repaints only its status line, the rest of it stays as it is.
    const bool widoczny = s->isVisible();
    if (!widoczny) s->show();
    s->lbCo->setText(tekst + QLatin1Char(' '));
    s->Start = Zegar::teraz();
    s->wlaczTimer();
    if (widoczny) s->lbCo->repaint();
    else s->repaint();
}

void PostepSplash(int pozycja, int maksimum)
{
    TeDm_Splash* s = okno();
    if (!s) return;
    if (!s->isVisible()) {
        s->show();
        s->lbCo->setText(QStringLiteral("..."));
    }
    s->Postep(pozycja, maksimum);
}

void KoniecSplash()
{
    TeDm_Splash* s = okno();
    if (!s) {
        try {
            if (akcjaKonca()) akcjaKonca()();
        } catch (...) {
            Ostrzezenie(QStringLiteral("Czynność na koniec ładowania danych nie powiodła się."));
        }
        return;
    }
    s->ustawInterwal(10);
    try {
        if (akcjaKonca()) akcjaKonca()();
    } catch (...) {
        Ostrzezenie(QStringLiteral("Czynność na koniec ładowania danych nie powiodła się."));
    }
    s->wlaczTimer();
    s->ProgressBar1->hide();
    s->lbIleJeszcze->hide();
}

void UstawAkcjeKoncaLadowania(std::function<void()> akcja) { akcjaKonca() = std::move(akcja); }

void ZniszczSplash()
{
    delete okno();
    okno() = nullptr;
}

} // namespace qor::app
