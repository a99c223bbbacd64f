#include "ui/qorWarningDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "persistence/ustawienia.h"

namespace qor::ui {

namespace {
const QColor kTlo(0xF0, 0xF2, 0xE3);

QString atrybutSrc(const QString& znacznik)
{
    // <img src="lsys:/path"> or <img src=lsys:/path>
    const qsizetype p = znacznik.indexOf(QLatin1String("src"), 0, Qt::CaseInsensitive);
    if (p < 0) return {};
    qsizetype i = p + 3;
    while (i < znacznik.size() && znacznik.at(i).isSpace()) ++i;
    if (i >= znacznik.size() || znacznik.at(i) != QLatin1Char('=')) return {};
    ++i;
    while (i < znacznik.size() && znacznik.at(i).isSpace()) ++i;
    if (i >= znacznik.size()) return {};
    const QChar q = znacznik.at(i);
    if (q == QLatin1Char('"') || q == QLatin1Char('\'')) {
        const qsizetype k = znacznik.indexOf(q, i + 1);
        return k < 0 ? QString() : znacznik.mid(i + 1, k - i - 1);
    }
    qsizetype k = i;
    while (k < znacznik.size() && !znacznik.at(k).isSpace() && znacznik.at(k) != QLatin1Char('>')) ++k;
    return znacznik.mid(i, k - i);
}

QPixmap ikonaPliku(const QString& plik)
{
    QFileIconProvider d;
    const QFileInfo fi(plik);
    QIcon ikona = fi.exists() ? d.icon(fi) : QIcon();
    if (ikona.isNull()) ikona = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    return ikona.pixmap(32, 32);
}

QLabel* obrazek(QStyle::StandardPixmap p, QWidget* rodzic, const char* nazwa)
{
    auto* l = new QLabel(rodzic);
    l->setObjectName(QString::fromLatin1(nazwa));
    l->setPixmap(QApplication::style()->standardIcon(p).pixmap(32, 32));
    l->setFixedSize(40, 40);
    l->setAlignment(Qt::AlignCenter);
    l->hide();
    return l;
}
} // namespace

// ---- the message area ---------------------------------------------------------------------

EtykietaZnacznikow::EtykietaZnacznikow(QWidget* parent) : QWidget(parent) { dok_.setDocumentMargin(2); }

QString EtykietaZnacznikow::naHtml(const QString& z, QStringList* ikony)
{
    QString w = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    int nr = 0;
    for (qsizetype i = 0; i < z.size(); ++i) {
        const QChar c = z.at(i);
        if (c == QLatin1Char('<')) {
            const qsizetype k = z.indexOf(QLatin1Char('>'), i);
            const QString znacznik = k < 0 ? QString() : z.mid(i, k - i + 1);
            const QString male = znacznik.toLower();
            if (male == QLatin1String("<b>") || male == QLatin1String("</b>")) {
                w += male;
                i = k;
                continue;
            }
            if (male == QLatin1String("<br>") || male == QLatin1String("<br/>") || male == QLatin1String("<br />")) {
                w += QStringLiteral("<br>");
                i = k;
                continue;
            }
            if (male.startsWith(QLatin1String("<img")) && (male.size() == 5 || male.at(4).isSpace())) {
                const QString src = atrybutSrc(znacznik);
                if (src.startsWith(QLatin1String("lsys:"), Qt::CaseInsensitive)) {
                    if (ikony) ikony->append(src.mid(5));
                    w += QStringLiteral("<img src=\"qorikona:%1\" width=\"32\" height=\"32\">").arg(nr++);
                }
                i = k;
                continue;
            }
            w += QStringLiteral("&lt;");
        } else if (c == QLatin1Char('>')) {
            w += QStringLiteral("&gt;");
        } else if (c == QLatin1Char('&')) {
            w += QStringLiteral("&amp;");
        } else if (c == QLatin1Char('"')) {
            w += QStringLiteral("&quot;");
        } else {
            w += c;
        }
    }
    return w + QStringLiteral("</span>");
}

void EtykietaZnacznikow::ustawZnaczniki(const QString& znaczniki, int szerokosc)
{
    znaczniki_ = znaczniki;
    QStringList ikony;
    const QString html = naHtml(znaczniki, &ikony);
    dok_.clear();
    dok_.setDefaultFont(font());
    for (int i = 0; i < ikony.size(); ++i)
        dok_.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("qorikona:%1").arg(i)), ikonaPliku(ikony[i]));
    dok_.setHtml(html);
    dok_.setTextWidth(szerokosc);
    updateGeometry();
    update();
}

QSize EtykietaZnacznikow::sizeHint() const { return QSize(int(dok_.textWidth()), int(std::ceil(dok_.size().height()))); }

void EtykietaZnacznikow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QAbstractTextDocumentLayout::PaintContext kontekst;
    kontekst.palette = palette();
    kontekst.palette.setColor(QPalette::Text, Qt::black);
    dok_.documentLayout()->draw(&p, kontekst);
}

// ---- the dialog ---------------------------------------------------------------------------

TeQorWarningDialog::TeQorWarningDialog(const Zapytanie& z, QWidget* parent)
    : QDialog(parent),
      uklad_(UkladUwagi::zZapytania(z)),
      odliczanie_(uklad_.limitTykniec)
{
    setObjectName(QStringLiteral("TeQorWarningDialog"));
    setWindowTitle(uklad_.tytul.isEmpty() ? QStringLiteral("Uwaga!") : uklad_.tytul);
    setModal(true);
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kTlo);
    setPalette(pal);
    setAutoFillBackground(true);
    resize(500, 351);

    iInfo = obrazek(QStyle::SP_MessageBoxInformation, this, "iInfo");
    iStop = obrazek(QStyle::SP_MessageBoxCritical, this, "iStop");
    iWykrzyknik = obrazek(QStyle::SP_MessageBoxWarning, this, "iWykrzyknik");
    iQuestion = obrazek(QStyle::SP_MessageBoxQuestion, this, "iQuestion");

    panelLB = new QFrame(this);
    panelLB->setObjectName(QStringLiteral("panelLB"));
    panelLB->setFrameShape(QFrame::StyledPanel);
    panelLB->setAutoFillBackground(true);
    QPalette biale = panelLB->palette();
    biale.setColor(QPalette::Window, Qt::white);
    panelLB->setPalette(biale);
    lb = new EtykietaZnacznikow(panelLB);
    lb->setObjectName(QStringLiteral("lb"));
    auto* lp = new QVBoxLayout(panelLB);
    lp->setContentsMargins(6, 6, 6, 6);
    lp->addWidget(lb);
    lp->addStretch(1);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    Gauge1->setTextVisible(false);
    Gauge1->setFixedHeight(8);
    Gauge1->setToolTip(QStringLiteral("Ten wskaźnik pokazuje, za kiedy okienko zamknie się samo tak, jakbyś nacisnął przycisk OK."));

    lbCzas = new QLabel(uklad_.tekstStopki(), this);
    lbCzas->setObjectName(QStringLiteral("lbCzas"));
    QFont f7 = f;
    f7.setPointSize(7);
    lbCzas->setFont(f7);
    lbCzas->installEventFilter(this);
    cbDontShowAgain = new QCheckBox(QStringLiteral("nie pokazuj więcej takich informacji"), this);
    cbDontShowAgain->setObjectName(QStringLiteral("cbDontShowAgain"));
    cbDontShowAgain->setVisible(uklad_.wyciszenieWidoczne);
    bOK = new QPushButton(uklad_.przyciskOK(), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    bAnuluj = new QPushButton(uklad_.przyciskAnuluj(), this);
    bAnuluj->setObjectName(QStringLiteral("bAnuluj"));
    bAnuluj->setVisible(uklad_.anulujWidoczny);
    bStoj = new QPushButton(QStringLiteral("?"), this);
    bStoj->setObjectName(QStringLiteral("bStoj"));
    bStoj->setFixedWidth(22);
    bStoj->setAutoDefault(false);
    bStoj->hide();
    lbInfo = new QLabel(QStringLiteral("?"), this);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    lbInfo->setToolTip(QStringLiteral("naciśnij, aby zobaczyć dodatkowe informacje"));
    lbInfo->setCursor(Qt::PointingHandCursor);
    lbInfo->setVisible(!uklad_.informacja.isEmpty());
    lbInfo->installEventFilter(this);
    QFont fb = f;
    fb.setBold(true);
    lbInfo->setFont(fb);

    auto* gora = new QHBoxLayout;
    auto* lewa = new QVBoxLayout;
    lewa->addWidget(iInfo);
    lewa->addWidget(iStop);
    lewa->addStretch(1);
    auto* prawa = new QVBoxLayout;
    prawa->addWidget(iWykrzyknik);
    prawa->addWidget(iQuestion);
    prawa->addStretch(1);
    gora->addLayout(lewa);
    gora->addWidget(panelLB, 1);
    gora->addLayout(prawa);
    auto* dol = new QHBoxLayout;
    dol->addWidget(lbCzas);
    dol->addStretch(1);
    dol->addWidget(lbInfo);
    dol->addWidget(bStoj);
    dol->addWidget(bOK);
    dol->addWidget(bAnuluj);
    auto* calosc = new QVBoxLayout(this);
    calosc->setContentsMargins(8, 8, 8, 8);
    calosc->addLayout(gora, 1);
    calosc->addWidget(Gauge1);
    calosc->addWidget(cbDontShowAgain); // its own line, so that the dialog keeps its width
    calosc->addLayout(dol);

    iInfo->setVisible(uklad_.obrazInfo);
    iStop->setVisible(uklad_.obrazStop);
    iWykrzyknik->setVisible(uklad_.obrazWykrzyknik);
    iQuestion->setVisible(uklad_.obrazPytanie);
    lb->ustawZnaczniki(uklad_.wiadomosc, 500 - 2 * 8 - 2 * 46 - 14);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(UkladUwagi::kInterwalMs);
    connect(Timer1, &QTimer::timeout, this, &TeQorWarningDialog::tyknij);
    connect(bOK, &QPushButton::clicked, this, [this] { done(1); });
    connect(bAnuluj, &QPushButton::clicked, this, [this] { done(2); });
    connect(bStoj, &QPushButton::clicked, this, &TeQorWarningDialog::zatrzymajOdliczanie);
    connect(cbDontShowAgain, &QCheckBox::toggled, this,
            [this](bool tak) { Ustawienia::ZapiszBool(QStringLiteral("DontShowAgain"), uklad_.klucz, tak); });
}

void TeQorWarningDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Gauge1->hide();
    QApplication::beep();
    const QScreen* ekran = screen();
    if (ekran && ekran->depth() > 15) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMainWindow*>(w) && w != this) {
                QPalette pal = palette();
                pal.setColor(QPalette::Window, w->palette().color(QPalette::Window));
                setPalette(pal);
                break;
            }
        }
    } else {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Base));
        setPalette(pal);
    }
    if (odliczanie_.limit() > 0) Timer1->start();
    tyknij();
    raise();
    activateWindow();
    QTimer::singleShot(0, this, &TeQorWarningDialog::poAktywacji);
}

void TeQorWarningDialog::poAktywacji()
{
    if (aktywowany_) return;
    aktywowany_ = true;
    bOK->setFocus();
    const int h = lb->sizeHint().height();
    if (h + 4 < panelLB->contentsRect().height()) {
        const int reszta = 49;
        resize(width(), reszta + h + 160);
    }
}

void TeQorWarningDialog::tyknij()
{
    if (!odliczanie_.aktywne()) return;
    const auto s = odliczanie_.tyknij();
    Gauge1->setValue(s.postep);
    Gauge1->setVisible(s.paskWidoczny);
    bStoj->setVisible(s.czasWidoczny);
    if (s.czasWidoczny) {
        lbCzas->setVisible(true);
        lbCzas->setText(QString(s.tekstCzasu).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    if (s.zamknij) {
        Timer1->stop();
        przezCzas_ = true;
        done(1);
    }
}

void TeQorWarningDialog::zatrzymajOdliczanie()
{
    Timer1->stop();
    odliczanie_ = OdliczanieUwagi(-1);
    Gauge1->hide();
    bStoj->hide();
    lbCzas->setText(uklad_.tekstStopki());
}

void TeQorWarningDialog::pokazInformacje()
{
    if (uklad_.informacja.isEmpty()) return;
    pokazujeInformacje_ = true;
    Komunikat(QStringLiteral("*") + uklad_.informacja);
    pokazujeInformacje_ = false;
    activateWindow();
}

void TeQorWarningDialog::mousePressEvent(QMouseEvent* e)
{
    zatrzymajOdliczanie();
    QDialog::mousePressEvent(e);
}

bool TeQorWarningDialog::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == lbCzas) zatrzymajOdliczanie();
        else if (o == lbInfo) pokazInformacje();
    }
    return QDialog::eventFilter(o, e);
}

void TeQorWarningDialog::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || isActiveWindow() || !isVisible() || pokazujeInformacje_) return;
    // Another window of the program took over (not a window this dialog opened itself).
    QWidget* aktywne = QApplication::activeWindow();
    if (!aktywne || aktywne == this || aktywne->parentWidget() == this) return;
    const Qt::WindowType typ = aktywne->windowType();
    if (typ == Qt::Popup || typ == Qt::ToolTip || typ == Qt::SplashScreen) return;
    done(1);
}

void TeQorWarningDialog::reject()
{
    // Escape or the window's close box: "Nie"/"Anuluj" when that button is shown, else OK.
    done(bAnuluj->isVisibleTo(this) ? 2 : 1);
}

QVariant PokazOknoUwagi(const Zapytanie& z)
{
    // Over the active window of the program; never over the splash window, which hides itself.
    QWidget* rodzic = QApplication::activeWindow();
    if (rodzic && rodzic->windowType() == Qt::SplashScreen) rodzic = nullptr;
    if (!rodzic)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(w) && w->isVisible()) rodzic = w;
    TeQorWarningDialog d(z, rodzic);
    const int r = d.exec();
    if (d.zamknietyPrzezCzas()) return QStringLiteral("czas");
    return r == 2 ? 2 : 1;
}

void ZarejestrujOknoUwagi()
{
    zarejestrujOkno(QStringLiteral("uwaga"), [](const Zapytanie& z) -> QVariant {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 1; // no screen (tools)
        return PokazOknoUwagi(z);
    });
}

} // namespace qor::ui
