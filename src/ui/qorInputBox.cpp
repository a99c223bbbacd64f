#include "ui/qorInputBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "persistence/komunikaty.h"
#include "print/czcionki.h"
#include "ui/qorHtmlComboBox.h"
#include "ui/qorMessageListBox.h"
#include "ui/qorPickDlg.h"

namespace qor::ui {

std::optional<QString> ZapytajOTekst(const QString& tytul, const QString& zacheta, const QString& domyslny)
{
    Zapytanie z{QStringLiteral("wprowadzTekst"),
                {{QStringLiteral("tytul"), tytul},
                 {QStringLiteral("zacheta"), zacheta},
                 {QStringLiteral("domyslny"), domyslny},
                 {QStringLiteral("haslo"), zacheta.startsWith(QLatin1Char('#'))}}};
    const QVariant v = zapytaj(z);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toString();
}

QString WprowadzTekst(const QString& tytul, const QString& zacheta, const QString& domyslny)
{
    return ZapytajOTekst(tytul, zacheta, domyslny).value_or(domyslny);
}

QFont CzcionkaOkien()
{
    QFont f(WybierzCzcionke({QStringLiteral("Tahoma"), QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")}));
    f.setPointSize(8);
    return f;
}

QVariant OknoWprowadzania(const Zapytanie& z)
{
    TeQorInputBox okno;
    okno.Przygotuj(z.pole(QStringLiteral("tytul")).toString(), z.pole(QStringLiteral("zacheta")).toString(),
                   z.pole(QStringLiteral("domyslny")).toString());
    if (okno.exec() == QDialog::Accepted) return okno.eInput1->text();
    return QVariant();
}

void ZarejestrujStandardoweOkna()
{
    zarejestrujOkno(QStringLiteral("wprowadzTekst"), &OknoWprowadzania);
    zarejestrujOkno(QStringLiteral("wybierzZListy"), &OknoWyboru);
    zarejestrujOkno(QStringLiteral("listaKomunikatow"), &OknoListyKomunikatow);
}

} // namespace qor::ui

TeQorInputBox::TeQorInputBox(QWidget* parent) : QDialog(parent)
{
    setFont(qor::ui::CzcionkaOkien());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 255));
    setPalette(pal);

    auto* siatka = new QGridLayout;
    int w = 0;
    auto dodaj = [&](QLabel*& l, QWidget* pole) {
        l = new QLabel(this);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        siatka->addWidget(l, w++, 0);
        siatka->addWidget(pole, w++, 0);
    };
    eInput1 = new QLineEdit(this);
    eInput2 = new QLineEdit(this);
    eInput3 = new QLineEdit(this);
    cb = new TqorHTMLComboBox(this);
    ceKwota = new QDoubleSpinBox(this);
    ceKwota->setDecimals(2);
    ceKwota->setRange(-1e12, 1e12);
    deData = new QDateEdit(this);
    deData->setCalendarPopup(true);
    dodaj(lbPrompt1, eInput1);
    dodaj(lbPrompt2, eInput2);
    dodaj(lbPrompt3, eInput3);
    dodaj(lbPromptCB, cb);
    dodaj(lbPromptKwota, ceKwota);
    dodaj(lbPromptData, deData);
    cbBool = new QCheckBox(this);
    siatka->addWidget(cbBool, w++, 0);

    bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setDefault(true);
    bCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(bOK);
    przyciski->addWidget(bCancel);

    auto* uklad = new QVBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setAutoFillBackground(true);
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xE3)); // the light panel colour 14938864
    panel->setPalette(pp);
    panel->setLayout(siatka);
    uklad->addWidget(panel);
    uklad->addLayout(przyciski);
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    connect(bOK, &QPushButton::clicked, this, &TeQorInputBox::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TeQorInputBox::Przygotuj(const QString& tytul, const QString& zacheta, const QString& domyslny)
{
    setWindowTitle(tytul);
    for (QWidget* w : std::initializer_list<QWidget*>{lbPrompt2, eInput2, lbPrompt3, eInput3, lbPromptCB, cb, lbPromptKwota, ceKwota,
                                                      lbPromptData, deData, cbBool})
        w->hide();
    QString z = zacheta;
    const bool haslo = z.startsWith(QLatin1Char('#'));
    if (haslo) z = z.mid(1, 200);
    lbPrompt1->setText(z);
    eInput1->setEchoMode(haslo ? QLineEdit::Password : QLineEdit::Normal);
    // Every typed character of a password shows as "*".
    eInput1->setStyleSheet(haslo ? QStringLiteral("QLineEdit { lineedit-password-character: 42; }") : QString());
    eInput1->setText(domyslny);
    eInput1->selectAll();
    eInput1->setMinimumWidth(300);
    eInput1->setFocus();
}

void TeQorInputBox::bOKClick()
{
    if (!cb->isHidden() && cb->count() > 0 && cb->currentIndex() < 0) {
        qor::Komunikat(QStringLiteral("Wybierz jakiś elementy z listy!\r\n") + lbPromptCB->text());
        return;
    }
    accept();
}
