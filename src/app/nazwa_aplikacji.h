#pragma once
// TNazwaAplikacji: the names and version of a program file of the maker.
//
// ELF files have no version resource, so every executable linking this library carries a small
// block in its own section "qor_wersja" (text "QORWERSJA1", then pairs of key and value, each
// ended by a zero byte, and an empty key at the end). The keys are those of a version
// resource: ProductName, CompanyName, FileDescription, FileVersion, Comments. A program adds a
// block of its own ("QORPROGRAM1") with its ProductName, FileDescription and "Okna" (tak/nie),
// which win (cmake: okrevia_nazwy_programu). The blocks are read from the file through the ELF
// section table, so they can be read from any program file.
#include <QMap>
#include <QString>

namespace qor {

struct TNazwaAplikacji {
    QString Pelna;    // "%s (%s) %s" of Produkt, Firma, Wersja; or the file name up to its first "."
    QString Firma;    // CompanyName
    QString Produkt;  // ProductName
    QString Wersja;   // FileVersion, dotted numbers
    QString Uwagi;    // Comments
    QString Opis;     // FileDescription
    bool Okna = true; // "Okna" = "nie": a command-line tool (no desktop or menu entries)

    // The names read from a program file (all empty but Pelna when it has no block).
    static TNazwaAplikacji zPliku(const QString& plik);
    // The names of the running program (read once, kept for the run).
    static const TNazwaAplikacji& programu();
    // The names built into this program (what zPliku gives for the running file).
    static TNazwaAplikacji wbudowane();
    // For tests: replaces the record of the running program (an empty Produkt and Firma
    // restores what the program file says).
    static void ustawDlaProgramu(const TNazwaAplikacji& n);
};

// The key-value pairs of the block in a program file (empty when it has none).
QMap<QString, QString> CzytajBlokWersji(const QString& plik);

} // namespace qor
