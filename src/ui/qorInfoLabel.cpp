#include "ui/qorInfoLabel.h"

#include "persistence/srodowisko.h"

#include "persistence/komunikaty.h"

namespace {
struct StanEtykietyInfo {
    QString adres = QStringLiteral("https://www.qor.example/");
};
QString& adres() { return qor::srodowisko().stan<StanEtykietyInfo>().adres; }
} // namespace

QString TQorInfoLabel::AdresWitryny() { return adres(); }
void TQorInfoLabel::UstawAdresWitryny(const QString& a) { adres() = a; }

TQorInfoLabel::TQorInfoLabel(QWidget* parent) : TqorClickableLabel(parent)
{
    setAutoSize(false);
    setCaption(QStringLiteral("?"));
    setAlignment(Qt::AlignCenter);
    setBorder(true);
    setHover(true);
    setHoverUnderline(true);
    setHoverFontColor(Qt::black);
    setColor(qor::KolorZLiczby(15919841));
    resize(17, 15);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TQorInfoLabel::Click()
{
    const QString tekst = infoText_.join(QStringLiteral("\r\n"));
    if (!tekst.isEmpty()) {
        qor::ObsluzZdarzenie([&] { qor::Komunikat(QStringLiteral("*") + tekst); });
        return;
    }
    if (OnClick) {
        TqorClickableLabel::Click();
        return;
    }
    qor::Komunikat(QStringLiteral("Pomoc nie jest dostępna.\r\nŚciągnij aktualizację z ") + AdresWitryny());
}
