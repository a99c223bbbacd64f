#pragma once
// TqorSeparator: a line of one colour (usually one pixel thick) between parts of a window.
// It fills its whole area with `Color`. A new separator is a left-aligned 1 × 1 control at
// 555, 555 with colour 7568430 (0x00BBGGRR) of its own. In a Qt layout a top- or bottom-aligned
// separator keeps its height and takes the width, a left- or right-aligned one the reverse.
#include <QColor>
#include <QWidget>

#include "ui/qorPanel.h"

class TqorSeparator : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(TqorPanel::TAlign Align READ Align WRITE setAlign)
public:
    explicit TqorSeparator(QWidget* parent = nullptr);

    QColor Color() const { return color_; }
    void setColor(const QColor& c);
    TqorPanel::TAlign Align() const { return align_; }
    void setAlign(TqorPanel::TAlign a);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(1, 1); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void ustawPolityke();
    QColor color_;
    TqorPanel::TAlign align_ = TqorPanel::alLeft;
};
