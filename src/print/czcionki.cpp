#include "print/czcionki.h"
#include "persistence/srodowisko.h"
#include "print/opcje.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <array>

namespace qor {
namespace {

struct OpisSlotu {
    const char* nazwa;
    QStringList kroje;
    int rozmiar;
    bool pogrubiona, kursywa;
    QColor kolor;
};

const OpisSlotu& opis(SlotCzcionki s)
{
    static const QStringList szeryfowe = {QStringLiteral("Goudy Old Style CE ATT"), QStringLiteral("Times New Roman CE"),
                                          QStringLiteral("Times New Roman")};
    static const QStringList szeryfoweFaktury = szeryfowe + QStringList{QStringLiteral("Arial CE"), QStringLiteral("Arial")};
    static const QStringList tahoma = {QStringLiteral("Tahoma"), QStringLiteral("Verdana"), QStringLiteral("Arial CE"),
                                       QStringLiteral("Arial")};
    static const QStringList verdana = {QStringLiteral("Verdana"), QStringLiteral("Tahoma"), QStringLiteral("Arial CE"),
                                        QStringLiteral("Arial")};
    static const QStringList tytulFaktury = {QStringLiteral("Tahoma"), QStringLiteral("Verdana"), QStringLiteral("Georgia"),
                                             QStringLiteral("Arial CE"), QStringLiteral("Arial")};
    static const QStringList czerwone = {QStringLiteral("Verdana"), QStringLiteral("Trebuchet MS"), QStringLiteral("Tahoma"),
                                         QStringLiteral("Arial CE"), QStringLiteral("Arial")};
    static const std::array<OpisSlotu, kLiczbaSlotow> t = {{
        {"TitleFont", tahoma, 12, true, false, QColor(0, 0, 0)},
        {"TextFont", szeryfowe, 11, false, false, QColor(0, 0, 0)},
        {"OpisFont", szeryfowe, 8, false, true, QColor(0, 0, 0)},
        {"KopertaFont", verdana, 14, false, false, QColor(0, 0, 0)},
        {"OkienkoFont", verdana, 10, false, false, QColor(0, 0, 0)},
        {"TitleFont", tytulFaktury, 12, true, false, QColor(0, 0, 0)},
        {"TextFont", szeryfoweFaktury, 10, false, false, QColor(0, 0, 0)},
        {"OpisFont", szeryfoweFaktury, 8, false, true, QColor(0, 0, 0)},
        {"CzerwoneDruki", czerwone, 10, false, false, QColor(0, 0, 0)},
        {"CzerwoneDrukiOpis", czerwone, 7, false, false, QColor(255, 0, 0)},
    }};
    return t[size_t(s)];
}

// The fonts of the slots, as the print options set them (the defaults until then).
struct SlotyCzcionek {
    std::array<CzcionkaDruku, kLiczbaSlotow> sloty = [] {
        std::array<CzcionkaDruku, kLiczbaSlotow> a;
        for (int i = 0; i < kLiczbaSlotow; ++i) a[size_t(i)] = DomyslnaCzcionkaSlotu(SlotCzcionki(i));
        return a;
    }();
};
std::array<CzcionkaDruku, kLiczbaSlotow>& sloty() { return srodowisko().stan<SlotyCzcionek>().sloty; }

} // namespace

QString WybierzCzcionke(const QStringList& kroje)
{
    if (QGuiApplication::instance()) {
        const QStringList zainstalowane = QFontDatabase::families();
        for (const QString& k : kroje)
            for (const QString& z : zainstalowane)
                if (z.compare(k, Qt::CaseInsensitive) == 0) return z;
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }
    return kroje.isEmpty() ? QString() : kroje.first();
}

QStringList KrojeSlotu(SlotCzcionki slot) { return opis(slot).kroje; }
QString NazwaSlotu(SlotCzcionki slot) { return QString::fromLatin1(opis(slot).nazwa); }

CzcionkaDruku DomyslnaCzcionkaSlotu(SlotCzcionki slot)
{
    const OpisSlotu& o = opis(slot);
    CzcionkaDruku c;
    c.font = QFont(WybierzCzcionke(o.kroje));
    c.font.setPointSize(o.rozmiar);
    c.font.setBold(o.pogrubiona);
    c.font.setItalic(o.kursywa);
    c.kolor = o.kolor;
    return c;
}

CzcionkaDruku& CzcionkaSlotu(SlotCzcionki slot)
{
    ZapewnijOpcjeDruku(); // the stored fonts, when their read was put off
    return sloty()[size_t(slot)];
}

void PrzywrocDomyslneCzcionki()
{
    for (int i = 0; i < kLiczbaSlotow; ++i) sloty()[size_t(i)] = DomyslnaCzcionkaSlotu(SlotCzcionki(i));
}

QString ZnacznikCzcionki(const QFont& f)
{
    int rozmiar = f.pointSize();
    if (rozmiar <= 0 && f.pixelSize() > 0) rozmiar = qRound(f.pixelSize() * 72.0 / 96.0);
    QString t = QStringLiteral("<font face=\"%1\" size=\"%2\">").arg(f.family()).arg(rozmiar);
    t += f.italic() ? QStringLiteral("<i>") : QStringLiteral("</i>");
    t += f.bold() ? QStringLiteral("<b>") : QStringLiteral("</b>");
    t += f.underline() ? QStringLiteral("<u>") : QStringLiteral("</u>");
    return t;
}

} // namespace qor
