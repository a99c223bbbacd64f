#pragma once
// Table printing: DrukujTabele lays a table of markup cells out inside a rectangle of the current
// job (print/wydruk.h): natural column widths measured with the renderer, percentages, the stretch
// column, fitting to the rectangle, rules, page breaks row by row with ">>" on the first page,
// page numbers from page 2, a first-page heading, a footer on every page and the texts and
// two-column blocks before and after the table.
//
// Rows are strings whose cells are separated by "|" (cell k between the k-th and (k+1)-th bar);
// each cell is print markup, expanded with RozwinZnaczniki (keep-line-breaks) and drawn as one
// renderer block. Positions in pixels of the job's device, margins in tenths of a millimetre.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

namespace qor {

struct ZadanieTabeli {
    int* pozycja = nullptr;         // running position (may be absent); receives the final one
    QRect prostokat;                // area on the first page (later pages use the text area)
    QStringList* wiersze = nullptr; // the caller's rows, replaced by their expanded forms
    int marginesPionowy = 5;        // tenths of a millimetre above and below cell text
    int marginesPoziomy = 10;       // tenths of a millimetre left and right of cell text
    QSet<int> staleKolumny;         // keep their natural width when the table shrinks
    int kolumnaRozciagana = -1;     // absorbs spare width or shrinkage
    QList<QPoint> bezLinii;         // (column, row) cells without inner rules
    QList<int> procenty;            // by column: >= 1 fixes the column at this % of the width
    bool naglowekNaPierwszej = false;
    bool liniaPodTabela = false;
    bool liniePoziome = false;        // a rule above every row and between rows
    bool linieZewnetrzne = false;     // outer vertical rules
    bool linieWewnetrzne = false;     // inner vertical rules
    bool liniaPrzedTekstemPo = false; // between the block after the table and the text after
    bool liniaPoTeksciePrzed = false; // between the text before and the block before
    int podzialPo = 50, podzialPrzed = 50;
    QString poLewy, poPrawy, przedLewy, przedPrawy;
    QString tekstPo, tekstPrzed, stopka, naglowek;
    bool wierszPodsumowania = false; // the last row in the description font
    bool wierszNaglowka = false;     // the first row in the description font: the column captions
    bool powtarzajNaglowek = true;   // with wierszNaglowka: the captions again on every page the table goes on to
};

// What the layout worked out (for callers and tests).
struct UkladTabeli {
    QList<int> szerokosci; // per column, pixels
    QList<int> wysokosci;  // per row, pixels
    int strony = 1;        // pages the table used
};

inline const QString kTabelaZaSzeroka = QStringLiteral("Tabela nie daje się wydrukować!\r\nZmniejsz czcionkę albo wydrukuj w poziomie.");

// Fails with qor::Blad(kTabelaZaSzeroka) when the columns cannot be made to fit, and with a
// qor::Blad beginning with "Tabela nie daje się wydrukować!" and giving the reason when fitting
// would make a column narrower than the first word of its caption (header row set).
UkladTabeli DrukujTabele(ZadanieTabeli& z);
// A document of one table: its own job (punch holes on, stored margins on), all rules on.
UkladTabeli DrukujDokumentTabeli(const QString& tytul, ZadanieTabeli& z);
// Two or three copies of a table on a sheet (invoice mode): each copy with its own request; a
// cutting line between copies when `liniaCiecia`.
void DrukujKopieTabeli(const QString& tytul, QList<ZadanieTabeli>& kopie, bool liniaCiecia);

// The markup of a cell up to the end of its first visible word (empty: no word); the word itself
// in *slowo.
QString PierwszeSlowo(const QString& komorka, QString* slowo = nullptr);

// The cells of a row (k-th cell between the k-th and (k+1)-th bar; missing ones empty).
QStringList KomorkiWiersza(const QString& wiersz, int liczba);

} // namespace qor
