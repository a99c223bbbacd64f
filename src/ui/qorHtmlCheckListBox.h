#pragma once
// TqorHtmlCheckListBox: a check list whose item texts are markup with clickable links. Each item is
// as high as its markup across the width plus 8 pixels; a selected item is filled with 13560035
// (red 227, green 232, blue 206), others white, and the markup is drawn in black.
#include <QListWidget>

#include "ui/qorHtmlListBox.h"

class TqorHtmlCheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TqorHtmlCheckListBox(QWidget* parent = nullptr);

    int Dodaj(const QString& tekst, bool zaznaczony = false, const QVariant& obiekt = QVariant());
    bool Checked(int i) const;
    void setChecked(int i, bool on);
    // The number of checked items.
    int LiczbaZaznaczonych() const;
    // The image list for "<img src="idx:N">" in the items.
    QList<QPixmap> Images;

Q_SIGNALS:
    // A link whose target is not a web or mail address (those open with the desktop's handler).
    void OnAnchorClick(TqorHtmlCheckListBox* lista, int indeks, const QString& cel);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QString linkPod(const QPoint& punkt, int* indeks) const;
    qor::ui::WygladHtml wyglad_;
    qor::ui::TqorHtmlDelegat* delegat_;
};
