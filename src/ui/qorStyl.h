#pragma once
// The program's style: the application's own style (Fusion unless the desktop chose another)
// with the extension buttons' arrows of tool bars and menu bars read as the PNG pictures they
// are. Qt's style reads them through an image reader that first asks every image format plugin
// whether it reads PNG, so the first menu bar of the process (whose hidden "more menus" button
// gets that arrow when it is made) would load the SVG, GIF, ICO and JPEG plugins and their
// libraries. Here they are read as PNG directly, when the arrow is first drawn (the button stays
// hidden while the bar has room for its items). The pictures and everything else are the base
// style's.
#include <QProxyStyle>

namespace qor::ui {

class TStylProgramu : public QProxyStyle {
public:
    explicit TStylProgramu(QStyle* bazowy);
    QIcon standardIcon(StandardPixmap ikona, const QStyleOption* opcja = nullptr, const QWidget* kontrolka = nullptr) const override;
};

// The application's style becomes TStylProgramu over the current one, once; only a style that
// takes those arrows from Qt's common pictures is wrapped (Fusion, Windows). Called before the
// main window makes its menu bar.
void UzyjStyluProgramu();

} // namespace qor::ui
