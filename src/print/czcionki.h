#pragma once
// The named font slots of the print engine and the choice of installed faces.
//
// Each slot is a font (face, size, style) with a colour. The defaults use the first installed face
// of the slot's list (the platform's default face when none is); the option windows of the print
// engine edit the slots through CzcionkaSlotu().
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

namespace qor {

enum class SlotCzcionki {
    TitleFont,
    TextFont,
    OpisFont,
    KopertaFont,
    OkienkoFont,
    FakturaTitleFont, // invoice TitleFont
    FakturaTextFont,  // invoice TextFont ("<fakturatextfont>" and "<fakturafont>")
    FakturaOpisFont,  // invoice OpisFont
    CzerwoneDruki,
    CzerwoneDrukiOpis,
};
inline constexpr int kLiczbaSlotow = 10;

struct CzcionkaDruku {
    QFont font;
    QColor kolor = QColor(0, 0, 0);
};

// The first of `kroje` that is installed; the platform's default face when none is.
QString WybierzCzcionke(const QStringList& kroje);

// The default faces of a slot, in order of preference.
QStringList KrojeSlotu(SlotCzcionki slot);
// The slot's default font: first installed face, size, style and colour from the slot table.
CzcionkaDruku DomyslnaCzcionkaSlotu(SlotCzcionki slot);
// The slot's current font (process-wide; starts as the default).
CzcionkaDruku& CzcionkaSlotu(SlotCzcionki slot);
// Restores every slot to its default.
void PrzywrocDomyslneCzcionki();
// The settings-key prefix of a slot ("TitleFont", "TextFont", ... "CzerwoneDrukiOpis"); the invoice
// slots share the names of the general ones and are kept in the invoice options section.
QString NazwaSlotu(SlotCzcionki slot);

// The renderer tags that select a font:
// "<font face="FACE" size="N">" then "<i>"/"</i>", "<b>"/"</b>", "<u>"/"</u>" by the font's style.
QString ZnacznikCzcionki(const QFont& font);

} // namespace qor
