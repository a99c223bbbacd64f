#include "app/okna/opcje_kopii.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <vector>

#include "app/aplikacja.h"
#include "app/odtwarzanie.h"
#include "app/okna/okna_zestawow.h"
#include "app/okna/qorCabRozpakuj.h"
#include "app/qorbackup.h"
#include "persistence/srodowisko.h"
#include "ui/qorClickableLabel.h"
#include "ui/qorHtmlListBox.h"

namespace qor {
namespace {

// A choice with its caption: the keyword in bold, a smaller explanation line under it.
template <class B>
B* opcja(QVBoxLayout* uklad, QWidget* rodzic, const char* nazwa, const QString& slowo, const QString& wyjasnienie)
{
    auto* b = new B(slowo, rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    uklad->addWidget(b);
    if (!wyjasnienie.isEmpty()) {
        auto* l = new QLabel(wyjasnienie, rodzic);
        l->setWordWrap(true);
        QFont m = l->font();
        m.setPointSizeF(m.pointSizeF() * 0.88);
        l->setFont(m);
        l->setContentsMargins(24, 0, 0, 4);
        l->setForegroundRole(QPalette::PlaceholderText);
        uklad->addWidget(l);
    }
    return b;
}

QSpinBox* liczba(QWidget* rodzic, const char* nazwa, const QString& przed)
{
    auto* s = new QSpinBox(rodzic);
    s->setObjectName(QString::fromLatin1(nazwa));
    s->setRange(1, 9999);
    s->setPrefix(przed);
    s->setSuffix(QStringLiteral(" dni"));
    s->setMinimumWidth(280);
    return s;
}

QString zUkosnikiem(QString f)
{
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
    return f;
}

} // namespace

TeOpcjeKopiiZapasowych::TeOpcjeKopiiZapasowych(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TeOpcjeKopiiZapasowych"));
    setWindowTitle(QStringLiteral("Opcje kopii zapasowych"));
    auto* glowny = new QVBoxLayout(this);
    lbNaglowek = new QLabel(QStringLiteral("<b>Kopie zapasowe danych</b><br>Te ustawienia dotyczą wszystkich programów QOR "
                                           "zainstalowanych na tym komputerze."),
                            this);
    lbNaglowek->setTextFormat(Qt::RichText);
    lbNaglowek->setWordWrap(true);
    glowny->addWidget(lbNaglowek);
    pc = new QTabWidget(this);
    pc->setObjectName(QStringLiteral("pc"));
    glowny->addWidget(pc, 1);

    // --- "Duże kopie" ----------------------------------------------------------------------
    tsDuze = new QWidget(pc);
    tsDuze->setObjectName(QStringLiteral("tsDuze"));
    auto* d = new QVBoxLayout(tsDuze);
    auto* lok = new QHBoxLayout;
    qorClickableLabel1 = new TqorClickableLabel(tsDuze);
    qorClickableLabel1->setObjectName(QStringLiteral("qorClickableLabel1"));
    qorClickableLabel1->setCaption(QStringLiteral("&Lokalizacja kopii zapasowych...    "));
    qorClickableLabel1->setDropArrowRight(true);
    qorClickableLabel1->setHover(true);
    pmSciezki = new QMenu(this);
    pmSciezki->setObjectName(QStringLiteral("pmSciezki"));
    qorClickableLabel1->setDropDownMenu(pmSciezki);
    deLokalizacja = new QLineEdit(tsDuze);
    deLokalizacja->setObjectName(QStringLiteral("deLokalizacja"));
    deLokalizacja->setReadOnly(true);
    bWybierzFolder = new QPushButton(QStringLiteral("..."), tsDuze);
    bWybierzFolder->setFixedWidth(32);
    lok->addWidget(qorClickableLabel1);
    lok->addWidget(deLokalizacja, 1);
    lok->addWidget(bWybierzFolder);
    d->addLayout(lok);
    cbDuzeKopie = opcja<QCheckBox>(d, tsDuze, "cbDuzeKopie", QStringLiteral("Wykonuj duże kopie zapasowe"),
                                   QStringLiteral("Wszystkie pliki danych zostaną spakowane do jednego archiwum w wybranym folderze, "
                                                  "na przykład przed aktualizacją programu."));
    ceDuzeKopieCoDni = liczba(tsDuze, "ceDuzeKopieCoDni", QStringLiteral("twórz nową kopię zapasową co "));
    d->addWidget(ceDuzeKopieCoDni, 0, Qt::AlignLeft);
    cbUsuwajDuzeKopieAutomaytcznie = opcja<QRadioButton>(d, tsDuze, "cbUsuwajDuzeKopieAutomaytcznie", QStringLiteral("Usuwaj stare kopie"),
                                                         QStringLiteral("Kopie starsze niż podana liczba dni będą usuwane bez pytania."));
    cbUsuwajDuzeKopieZapytaj = opcja<QRadioButton>(d, tsDuze, "cbUsuwajDuzeKopieZapytaj", QStringLiteral("Pytaj przed usunięciem"),
                                                   QStringLiteral("Przed usunięciem starej kopii program zapyta o zgodę."));
    cbUsuwajDuzeKopieNieUsuwaj = opcja<QRadioButton>(d, tsDuze, "cbUsuwajDuzeKopieNieUsuwaj", QStringLiteral("Nie usuwaj"),
                                                     QStringLiteral("Wszystkie kopie zostają na dysku; możesz je usunąć sam."));
    ceUsuwajDuzeKopieStarszeNiz = liczba(tsDuze, "ceUsuwajDuzeKopieStarszeNiz", QStringLiteral("usuwaj kopie starsze niż "));
    d->addWidget(ceUsuwajDuzeKopieStarszeNiz, 0, Qt::AlignLeft);
    d->addStretch(1);
    bAnuluj = new QPushButton(QStringLiteral("Pokaż zawartość folderu..."), tsDuze);
    bAnuluj->setObjectName(QStringLiteral("bAnuluj"));
    d->addWidget(bAnuluj, 0, Qt::AlignLeft);
    pc->addTab(tsDuze, QStringLiteral("Duże kopie"));

    // --- "Małe kopie" ----------------------------------------------------------------------
    tsMale = new QWidget(pc);
    tsMale->setObjectName(QStringLiteral("tsMale"));
    auto* m = new QVBoxLayout(tsMale);
    cbMaleKopie = opcja<QCheckBox>(m, tsMale, "cbMaleKopie", QStringLiteral("Wykonuj małe kopie zapasowe"),
                                   QStringLiteral("Przed każdym zapisem pliku danych jego poprzednia wersja zostaje skopiowana obok "
                                                  "niego, jedna kopia na tydzień."));
    cbUsuwajMaleKopieAutomatycznie = opcja<QRadioButton>(
        m, tsMale, "cbUsuwajMaleKopieAutomatycznie", QStringLiteral("Usuwaj stare kopie"),
        QStringLiteral("Małe kopie starsze niż podana liczba dni będą usuwane przy zapisie."));
    cbUsuwajMaleKopieNieUsuwaj = opcja<QRadioButton>(m, tsMale, "cbUsuwajMaleKopieNieUsuwaj", QStringLiteral("Nie usuwaj"),
                                                     QStringLiteral("Małe kopie zostają na dysku."));
    ceUsuwajMaleKopieStarszeNiz = liczba(tsMale, "ceUsuwajMaleKopieStarszeNiz", QStringLiteral("usuwaj kopie starsze niż "));
    m->addWidget(ceUsuwajMaleKopieStarszeNiz, 0, Qt::AlignLeft);
    m->addStretch(1);
    pc->addTab(tsMale, QStringLiteral("Małe kopie"));

    // --- "Odtwarzanie danych" --------------------------------------------------------------
    tsOdtwarzanie = new QWidget(pc);
    tsOdtwarzanie->setObjectName(QStringLiteral("tsOdtwarzanie"));
    auto* o = new QVBoxLayout(tsOdtwarzanie);
    lbDostepneKopie = new QLabel(tsOdtwarzanie);
    lbDostepneKopie->setObjectName(QStringLiteral("lbDostepneKopie"));
    lbDostepneKopie->setTextFormat(Qt::RichText);
    lbDostepneKopie->setWordWrap(true);
    lbKopieZapasowe = new TqorHTMListbox(tsOdtwarzanie);
    lbKopieZapasowe->setObjectName(QStringLiteral("lbKopieZapasowe"));
    cbBackup = new QCheckBox(QStringLiteral("przed próbą odtworzenia zrób kopię aktualnie istniejących danych"), tsOdtwarzanie);
    cbBackup->setObjectName(QStringLiteral("cbBackup"));
    cbBackup->setChecked(true);
    o->addWidget(lbDostepneKopie);
    o->addWidget(lbKopieZapasowe, 1);
    o->addWidget(cbBackup);
    pc->addTab(tsOdtwarzanie, QStringLiteral("Odtwarzanie danych"));

    auto* dol = new QHBoxLayout;
    dol->addStretch(1);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    bZamknij->setDefault(true);
    dol->addWidget(bZamknij);
    glowny->addLayout(dol);

    connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);
    connect(pc, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 2) WypelnijListeKopii();
    });
    connect(bAnuluj, &QPushButton::clicked, this, [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(deLokalizacja->text())); });
    connect(bWybierzFolder, &QPushButton::clicked, this, [this] {
        QFileDialog dlg(this, QStringLiteral("Lokalizacja kopii zapasowych"), deLokalizacja->text());
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly, true);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setLabelText(QFileDialog::Accept, QStringLiteral("&Wybierz"));
        dlg.setLabelText(QFileDialog::Reject, QStringLiteral("Anuluj"));
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            deLokalizacja->setText(zUkosnikiem(dlg.selectedFiles().first()));
    });
    connect(lbKopieZapasowe, &TqorHTMListbox::OnAnchorClick, this, [this](TqorHTMListbox*, int, const QString& cel) {
        zbierz();
        model_.KliknijLink(cel);
    });
    connect(&model_, &ModelOpcjiKopii::listaZmieniona, this, &TeOpcjeKopiiZapasowych::WypelnijListeKopii);
    auto wlaczone = [this] {
        zbierz();
        for (QWidget* w : {static_cast<QWidget*>(ceDuzeKopieCoDni), static_cast<QWidget*>(cbUsuwajDuzeKopieAutomaytcznie),
                           static_cast<QWidget*>(cbUsuwajDuzeKopieZapytaj), static_cast<QWidget*>(cbUsuwajDuzeKopieNieUsuwaj)})
            w->setEnabled(model_.DuzeOpcjeWlaczone());
        ceUsuwajDuzeKopieStarszeNiz->setEnabled(model_.DuzeStarszeNizWlaczone());
        cbUsuwajMaleKopieAutomatycznie->setEnabled(model_.MaleOpcjeWlaczone());
        cbUsuwajMaleKopieNieUsuwaj->setEnabled(model_.MaleOpcjeWlaczone());
        ceUsuwajMaleKopieStarszeNiz->setEnabled(model_.MaleStarszeNizWlaczone());
    };
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(cbDuzeKopie), static_cast<QAbstractButton*>(cbMaleKopie),
          static_cast<QAbstractButton*>(cbUsuwajDuzeKopieNieUsuwaj), static_cast<QAbstractButton*>(cbUsuwajDuzeKopieAutomaytcznie),
          static_cast<QAbstractButton*>(cbUsuwajDuzeKopieZapytaj), static_cast<QAbstractButton*>(cbUsuwajMaleKopieAutomatycznie),
          static_cast<QAbstractButton*>(cbUsuwajMaleKopieNieUsuwaj)})
        connect(b, &QAbstractButton::toggled, this, wlaczone);

    zbudujMenu();
    pc->setCurrentIndex(0);
    setFixedSize(sizeHint().expandedTo(QSize(600, 520)));
}

void TeOpcjeKopiiZapasowych::zbudujMenu()
{
    pmSciezki->clear();
    const QStringList pozycje = ModelOpcjiKopii::PozycjeMenu();
    for (int i = 0; i < pozycje.size(); ++i) {
        const QString folder = pozycje[i];
        if (folder.isEmpty()) {
            pmSciezki->addSeparator();
            continue;
        }
        QAction* a = pmSciezki->addAction(folder);
        if (i == ModelOpcjiKopii::DomyslnaPozycjaMenu) {
            QFont f = a->font();
            f.setBold(true);
            a->setFont(f);
            pmSciezki->setDefaultAction(a);
        }
        connect(a, &QAction::triggered, this, [this, folder] { deLokalizacja->setText(folder); });
    }
}

void TeOpcjeKopiiZapasowych::showEvent(QShowEvent* e)
{
    if (!wczytane_) Wczytaj();
    QDialog::showEvent(e);
}

void TeOpcjeKopiiZapasowych::Wczytaj()
{
    wczytane_ = true;
    model_.Wczytaj();
    pokazModel();
    // Toggle once so that the enabled states follow the values.
    cbDuzeKopie->toggled(cbDuzeKopie->isChecked());
    if (pc->currentIndex() == 2) WypelnijListeKopii();
}

void TeOpcjeKopiiZapasowych::pokazModel()
{
    const ModelOpcjiKopii& m = model_;
    // Without signals: a toggle would take the half-set controls back into the model.
    std::vector<std::unique_ptr<QSignalBlocker>> bez;
    for (QObject* o :
         std::initializer_list<QObject*>{cbDuzeKopie, ceDuzeKopieCoDni, cbUsuwajDuzeKopieAutomaytcznie, cbUsuwajDuzeKopieZapytaj,
                                         cbUsuwajDuzeKopieNieUsuwaj, ceUsuwajDuzeKopieStarszeNiz, cbMaleKopie,
                                         cbUsuwajMaleKopieAutomatycznie, cbUsuwajMaleKopieNieUsuwaj, ceUsuwajMaleKopieStarszeNiz, cbBackup})
        bez.push_back(std::make_unique<QSignalBlocker>(o));
    deLokalizacja->setText(m.Lokalizacja);
    cbDuzeKopie->setChecked(m.DuzeKopie);
    ceDuzeKopieCoDni->setValue(m.DuzeKopieCoDni);
    cbUsuwajDuzeKopieAutomaytcznie->setChecked(m.UsuwanieDuzych == ModelOpcjiKopii::Usuwanie::Automatycznie);
    cbUsuwajDuzeKopieZapytaj->setChecked(m.UsuwanieDuzych == ModelOpcjiKopii::Usuwanie::Zapytaj);
    cbUsuwajDuzeKopieNieUsuwaj->setChecked(m.UsuwanieDuzych == ModelOpcjiKopii::Usuwanie::NieUsuwaj);
    ceUsuwajDuzeKopieStarszeNiz->setValue(m.DuzeStarszeNiz);
    cbMaleKopie->setChecked(m.MaleKopie);
    cbUsuwajMaleKopieAutomatycznie->setChecked(m.MaleAutomatycznie);
    cbUsuwajMaleKopieNieUsuwaj->setChecked(!m.MaleAutomatycznie);
    ceUsuwajMaleKopieStarszeNiz->setValue(m.MaleStarszeNiz);
    cbBackup->setChecked(m.KopiaPrzedOdtworzeniem);
}

void TeOpcjeKopiiZapasowych::zbierz()
{
    ModelOpcjiKopii& m = model_;
    m.Lokalizacja = deLokalizacja->text();
    m.DuzeKopie = cbDuzeKopie->isChecked();
    m.DuzeKopieCoDni = ceDuzeKopieCoDni->value();
    m.UsuwanieDuzych = cbUsuwajDuzeKopieAutomaytcznie->isChecked() ? ModelOpcjiKopii::Usuwanie::Automatycznie
                       : cbUsuwajDuzeKopieZapytaj->isChecked()     ? ModelOpcjiKopii::Usuwanie::Zapytaj
                                                                   : ModelOpcjiKopii::Usuwanie::NieUsuwaj;
    m.DuzeStarszeNiz = ceUsuwajDuzeKopieStarszeNiz->value();
    m.MaleKopie = cbMaleKopie->isChecked();
    m.MaleAutomatycznie = cbUsuwajMaleKopieAutomatycznie->isChecked();
    m.MaleStarszeNiz = ceUsuwajMaleKopieStarszeNiz->value();
    m.KopiaPrzedOdtworzeniem = cbBackup->isChecked();
}

void TeOpcjeKopiiZapasowych::Przejmij()
{
    zbierz();
    model_.Przejmij();
}

void TeOpcjeKopiiZapasowych::done(int r)
{
    // No cancel: closing the window in any way takes its settings over.
    if (wczytane_) Przejmij();
    QDialog::done(r == Rejected ? Accepted : r);
}

void TeOpcjeKopiiZapasowych::WypelnijListeKopii()
{
    lbKopieZapasowe->clear();
    lbDostepneKopie->setText(model_.NaglowekListy());
    for (const QString& l : model_.LinieListy()) lbKopieZapasowe->Dodaj(l);
}

bool OtworzOpcjeKopii()
{
    TeOpcjeKopiiZapasowych okno(QApplication::activeWindow());
    // Automated runs (QOR_ZAKONCZ_PO_POKAZANIU=1, as for the main window) close it once it shows.
    if (qEnvironmentVariable("QOR_ZAKONCZ_PO_POKAZANIU") == QLatin1String("1")) {
        QTimer::singleShot(0, &okno, [&okno] {
            std::fprintf(stderr, "Okno opcji kopii zapasowych pokazane\n");
            okno.accept();
        });
    }
    return okno.exec() == QDialog::Accepted;
}

void ZarejestrujOknaKopiiZapasowych()
{
    ZarejestrujOknoPrzelacznika(QStringLiteral("/kopiezapasowe"), [] { OtworzOpcjeKopii(); });
    ZarejestrujOknaZestawow();
    UstawOknoOdtwarzania(&PokazOknoOdtwarzania);
}

} // namespace qor
