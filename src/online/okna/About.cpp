#include "online/okna/About.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QSysInfo>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/aplikacja.h"
#include "app/nazwa_aplikacji.h"
#include "app/uslugi.h"
#include "online/konfiguracja.h"
#include "online/powloka.h"
#include "persistence/komunikaty.h"
#include "persistence/slownie.h"
#include "persistence/srodowisko.h"
#include "persistence/zegar.h"
#include "ui/qorClickableLabel.h"
#include "ui/qorMessageListBox.h"
#include "ui/qorTabSetFlat.h"
#include "ui/qorWizardPage.h"

namespace qor {

void PokazOProgramie()
{
    TeAbout okno;
    okno.exec();
}

void PokazUruchomioneAplikacje()
{
    QStringList lista;
    ListaUruchomionych(lista);
    ui::PokazListeKomunikatow(QStringLiteral("Lista aplikacji"), QStringLiteral("Aplikacje aktualnie uruchomione w systemie:"), lista);
}

} // namespace qor

namespace {
QPixmap logo()
{
    QPixmap p(113, 53);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(0x1f, 0x4e, 0x8c));
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(1, 1, 111, 51), 8, 8);
    g.setBrush(QColor(0xd9, 0x2b, 0x2b));
    g.drawEllipse(QRectF(10, 12, 28, 28));
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(24);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(40, 0, 70, 53), Qt::AlignCenter, QStringLiteral("QOR"));
    return p;
}

QWidget* strona(QStackedWidget* nb, const QString& tytul) { return qor::ui::NowaStrona(nb, tytul, {QMargins(14, 8, 14, 8), 8}); }

TqorClickableLabel* wpis(QWidget* rodzic, const QString& nazwa, const QString& tekst)
{
    auto* l = qor::ui::TekstHtml(rodzic, tekst, nazwa);
    l->setHover(true);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}
} // namespace

TeAbout::TeAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("eAbout"));
    setWindowTitle(qor::RodzinaProduktow() + QStringLiteral(" -- O programie"));
    setProperty("HelpContext", 13100);
    setFixedSize(454, 361);
    const qor::TNazwaAplikacji& n = qor::TNazwaAplikacji::programu();

    auto* glowny = new QVBoxLayout(this);
    glowny->setContentsMargins(0, 0, 0, 0);
    glowny->setSpacing(0);

    ts = new TqorTabSetFlat(this);
    ts->setObjectName(QStringLiteral("ts"));
    glowny->addWidget(ts);
    auto* gora = new QHBoxLayout;
    gora->setContentsMargins(10, 6, 10, 4);
    lbTytul = new QLabel(this);
    lbTytul->setObjectName(QStringLiteral("lbTytul"));
    QFont f = lbTytul->font();
    f.setBold(true);
    lbTytul->setFont(f);
    gora->addWidget(lbTytul, 1, Qt::AlignVCenter);
    imLogo = new QLabel(this);
    imLogo->setObjectName(QStringLiteral("imLogo"));
    imLogo->setPixmap(logo());
    imLogo->setFixedSize(113, 53);
    imLogo->setToolTip(qor::serwis::Witryna());
    imLogo->installEventFilter(this);
    gora->addWidget(imLogo);
    glowny->addLayout(gora);

    nb = new QStackedWidget(this);
    nb->setObjectName(QStringLiteral("nb"));
    glowny->addWidget(nb, 1);

    // O programie
    QWidget* s0 = strona(nb, QStringLiteral(" O programie |Wersja programu, prawa autorskie"));
    lbProdukt = new QLabel(n.Produkt, s0);
    lbProdukt->setObjectName(QStringLiteral("lbProdukt"));
    QFont fp = lbProdukt->font();
    fp.setBold(true);
    fp.setPointSizeF(fp.pointSizeF() * 1.8);
    lbProdukt->setFont(fp);
    lbProdukt->setAlignment(Qt::AlignHCenter);
    static_cast<QVBoxLayout*>(s0->layout())->addWidget(lbProdukt);
    lbOpis = new QLabel(n.Opis, s0);
    lbOpis->setObjectName(QStringLiteral("lbOpis"));
    lbOpis->setAlignment(Qt::AlignHCenter);
    lbOpis->setWordWrap(true);
    static_cast<QVBoxLayout*>(s0->layout())->addWidget(lbOpis);
    static_cast<QVBoxLayout*>(s0->layout())->addStretch(1);
    lbNota = new QLabel(QStringLiteral("© Studio QOR. Wszelkie prawa zastrzeżone.\nProgram chroniony prawem autorskim; jego kopiowanie "
                                       "i rozpowszechnianie bez zgody producenta jest zabronione.\n") +
                            qor::serwis::Witryna(),
                        s0);
    lbNota->setObjectName(QStringLiteral("lbNota"));
    lbNota->setWordWrap(true);
    lbNota->setAlignment(Qt::AlignHCenter);
    static_cast<QVBoxLayout*>(s0->layout())->addWidget(lbNota);
    auto* wersje = new QHBoxLayout;
    lbUwagi = new QLabel(QStringLiteral("z dnia ") + n.Uwagi, s0);
    lbUwagi->setObjectName(QStringLiteral("lbUwagi"));
    lbWersja = new QLabel(QStringLiteral("wersja ") + n.Wersja, s0);
    lbWersja->setObjectName(QStringLiteral("lbWersja"));
    lbWersja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    wersje->addWidget(lbUwagi);
    wersje->addStretch(1);
    wersje->addWidget(lbWersja);
    static_cast<QVBoxLayout*>(s0->layout())->addLayout(wersje);

    // Informacje
    QWidget* s1 = strona(nb, QStringLiteral(" Informacje |Środowisko programu"));
    lbFolder = wpis(s1, QStringLiteral("lbFolder"), QString());
    lbUstawienia = wpis(s1, QStringLiteral("lbUstawienia"), QString());
    lbData = qor::ui::TekstHtml(s1, QString(), QStringLiteral("lbData"));
    lbSrodowisko = qor::ui::TekstHtml(s1, QString(), QStringLiteral("lbSrodowisko"));
    for (QWidget* w : {static_cast<QWidget*>(lbFolder), static_cast<QWidget*>(lbUstawienia), static_cast<QWidget*>(lbData),
                       static_cast<QWidget*>(lbSrodowisko)})
        static_cast<QVBoxLayout*>(s1->layout())->addWidget(w);
    static_cast<QVBoxLayout*>(s1->layout())->addStretch(1);
    // With no file manager or editor on the desktop nothing opens: the user is told where it is.
    const auto otworz = [](const QString& sciezka) {
        if (!qor::OtworzSciezke(sciezka))
            qor::Komunikat(QStringLiteral("Nie udało się otworzyć. Na pulpicie nie ma programu, który by to otworzył.\r\n") + sciezka);
    };
    lbFolder->OnClick = [this, otworz](QObject*) { otworz(folder_); };
    lbUstawienia->OnClick = [this, otworz](QObject*) { otworz(plik_); };

    // Opcje
    QWidget* s2 = strona(nb, QStringLiteral(" Opcje |Narzędzia i możliwości"));
    lAplikacje = wpis(s2, QStringLiteral("lAplikacje"), QStringLiteral("<b>· Aplikacje »</B><br>lista uruchomionych aplikacji w systemie"));
    lZestawDanych = wpis(s2, QStringLiteral("lZestawDanych"), QStringLiteral("<b>· Zmień zestaw danych »</b><br>przełącz zestaw danych"));
    lOdinstaluj = wpis(s2, QStringLiteral("lOdinstaluj"),
                       QStringLiteral("<b>· Odinstaluj »</b><br>usuń niepotrzebne programy, bazy danych lub kopie zapasowe"));
    for (QWidget* w : {static_cast<QWidget*>(lAplikacje), static_cast<QWidget*>(lZestawDanych), static_cast<QWidget*>(lOdinstaluj)})
        static_cast<QVBoxLayout*>(s2->layout())->addWidget(w);
    static_cast<QVBoxLayout*>(s2->layout())->addStretch(1);
    lAplikacje->OnClick = [](QObject*) { qor::PokazUruchomioneAplikacje(); };
    // Offered only by a program that holds data of its own to switch (app/zestawy.h).
    lZestawDanych->setVisible(qor::JestUsluga(QString::fromUtf16(qor::usluga::ZmienZestawDanych)));
    lZestawDanych->OnClick = [](QObject*) {
        if (!qor::UruchomUsluge(QString::fromUtf16(qor::usluga::ZmienZestawDanych)))
            qor::Komunikat(QStringLiteral("!Zmiana zestawu danych nie jest dostępna w tej wersji programu."));
    };
    lOdinstaluj->OnClick = [](QObject*) {
        if (!qor::PokazUsuwatorZarejestrowany())
            qor::Komunikat(QStringLiteral("!Deinstalator programu nie jest dostępny w tej wersji programu."));
    };

    // Źródła danych
    QWidget* s3 = strona(nb, QStringLiteral(" Źródła danych |Źródła danych mapy i licencje"));
    tZrodla = new QTextBrowser(s3);
    tZrodla->setObjectName(QStringLiteral("tZrodla"));
    tZrodla->setOpenLinks(false);
    tZrodla->setPlainText(qor::ZlozAkapity(qor::ZrodlaDanych()));
    static_cast<QVBoxLayout*>(s3->layout())->addWidget(tZrodla, 1);

    ts->setInfoLabel(lbTytul);
    ts->setNotebook(nb);
    ts->setTabIndex(0);
    ustawEtykiety();
}

void TeAbout::ustawEtykiety()
{
    QString folder = qor::srodowisko().folderProgramu();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    folder_ = folder; // as it is: on Linux another letter case names another folder
    plik_ = qor::srodowisko().plikUstawien();
    lbFolder->setCaption(qor::TekstFolderuProgramu(folder_));
    lbFolder->setToolTip(qor::PodpowiedzSciezki(folder_));
    lbUstawienia->setCaption(qor::TekstPlikuUstawien(plik_));
    lbUstawienia->setToolTip(qor::PodpowiedzSciezki(plik_));
    lbData->setCaption(qor::TekstDzisiejszejDaty());
    lbSrodowisko->setCaption(qor::TekstSrodowiska());
}

void TeAbout::showEvent(QShowEvent* e)
{
    if (!pokazane_) {
        pokazane_ = true;
        ustawEtykiety();
        ts->setTabIndex(0);
    }
    QDialog::showEvent(e);
}

bool TeAbout::eventFilter(QObject* o, QEvent* e)
{
    if (o == imLogo && e->type() == QEvent::MouseButtonDblClick) {
        qor::OtworzAdres(QUrl(qor::serwis::JakoAdresSieciowy(qor::serwis::Witryna())));
        return true;
    }
    return QDialog::eventFilter(o, e);
}
