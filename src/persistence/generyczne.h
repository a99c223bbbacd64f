#pragma once
// Generic records: a fixed number of texts, integers, money amounts, flags and dates addressed
// by index, which a class or a module interprets, and the sorted list that keeps them as a
// data file.
//
// Stored layout of TqorGenericItem (253 bytes when new):
//   11 texts S (one text record each), then the blocks I (44 bytes), C (88), B (11), D (88).
//   Blocks are read with partial reads: a record cut inside them keeps zeros after the cut.
// tQorBigItem appends 31 texts BS and the blocks BI (124), BC (248), BB (31), BD (248);
// tQorMegaItem 251 texts MS and MI (1004), MC (2008), MB (251), MD (2008).
// tQorItem: 1 byte, the party data (18 texts), the generic record, int32, int32, the tax-data
// flag byte (always written 0; a non-zero flag on reading is followed by the older tax-data
// record: 41 texts, an 8-byte and a 201-byte block), int32, a 234-byte block.
//
// Flags are kept as the bytes read (normally 0 or 1), so every record writes back identical.
//
// The texts S, BS and MS are kept as stored (persistence/teksty_zapisane.h): one heap block each,
// read and written in one piece; S[k] reads as a QString and is set from one.
#include <QString>
#include <QStringList>
#include <array>

#include "persistence/listy.h"
#include "persistence/obiekty.h"
#include "persistence/teksty_zapisane.h"

namespace qor {

class TqorGenericItem : public tQorObject {
public:
    static constexpr int N = 11;
    TqorGenericItem() = default;
    explicit TqorGenericItem(tPusty p) : tQorObject(p) {}

    TekstyZapisane<N> S;
    std::array<qint32, N> I{};
    std::array<qint64, N> C{}; // money amounts in ten-thousandths
    std::array<quint8, N> B{}; // flags
    std::array<double, N> D{}; // date-times; 0 = no date

    void Load(tQorStream& s) override;
    void Store(tQorStream& s) override;
    void ExportString(QChar separator, QString& wynik) override;
    void ExportTitleString(QChar separator, QString& wynik) override;
    void NormalizeExportString(QString& tekst, QChar separator) override;
    QStringList NazwyPol() const override;
    QList<FormaPola> FormyPol() const override;

    virtual bool LoadItemFromFile(const QString& sciezka);
    virtual bool SaveItemToFile(const QString& sciezka);
    virtual void CopyFrom(const TqorGenericItem* inny);
    virtual bool SameAs(const TqorGenericItem* inny) const;

    QString ExportString(QChar separator)
    {
        QString s;
        ExportString(separator, s);
        return s;
    }
    QString ExportTitleString(QChar separator)
    {
        QString s;
        ExportTitleString(separator, s);
        return s;
    }
};

class tQorBigItem : public TqorGenericItem {
public:
    static constexpr int NB = 31;
    tQorBigItem() = default;
    explicit tQorBigItem(tPusty p) : TqorGenericItem(p) {}

    TekstyZapisane<NB> BS;
    std::array<qint32, NB> BI{};
    std::array<qint64, NB> BC{};
    std::array<quint8, NB> BB{};
    std::array<double, NB> BD{};

    void Load(tQorStream& s) override;
    void Store(tQorStream& s) override;
    void ExportString(QChar separator, QString& wynik) override;
    void ExportTitleString(QChar separator, QString& wynik) override;
    QStringList NazwyPol() const override;
    QList<FormaPola> FormyPol() const override;
    using TqorGenericItem::ExportString;
    using TqorGenericItem::ExportTitleString;
};

class tQorMegaItem : public TqorGenericItem {
public:
    static constexpr int NM = 251;
    tQorMegaItem() = default;
    explicit tQorMegaItem(tPusty p) : TqorGenericItem(p) {}

    TekstyZapisane<NM> MS;
    std::array<qint32, NM> MI{};
    std::array<qint64, NM> MC{};
    std::array<quint8, NM> MB{};
    std::array<double, NM> MD{};

    void Load(tQorStream& s) override;
    void Store(tQorStream& s) override;
    void ExportString(QChar separator, QString& wynik) override;
    void ExportTitleString(QChar separator, QString& wynik) override;
    QStringList NazwyPol() const override;
    QList<FormaPola> FormyPol() const override;
    using TqorGenericItem::ExportString;
    using TqorGenericItem::ExportTitleString;
};

// Party data of the business-document modules: a person or a firm. 25 values in 18 texts.
struct TDane {
    QString ID, Nazwa, ImieNazwisko, Firma;
    QString Adres, AdresW, Kod, KodW, Miasto, MiastoW;
    QString Bank, Konto, NIP, Regon, Pesel;
    QString Paszport, Samochod;
    QString Dowod, DowodWydanyPrzez, DowodWydanyKiedy;
    QString Email, WWW;
    QString Telefon, Faks, Komorka;

    void Load(tQorStream& s); // reads the 18 texts and applies the reading rules
    void Store(tQorStream& s) const;
    void Wyczysc() { *this = TDane(); }
    bool operator==(const TDane& o) const;
    // Export: the 25 values in the order of the title line.
    void ExportString(QChar separator, QString& wynik) const;
    static void ExportTitleString(QChar separator, QString& wynik);
};

// The older tax-data record that tQorItem files may still carry.
struct TStaryPodatek {
    std::array<QString, 41> teksty;
    std::array<char, 8> blok8{};
    std::array<char, 201> blok201{};
    bool operator==(const TStaryPodatek& o) const { return teksty == o.teksty && blok8 == o.blok8 && blok201 == o.blok201; }
};

class tQorItem : public TqorGenericItem {
public:
    tQorItem() = default;
    explicit tQorItem(tPusty p) : TqorGenericItem(p) {}

    quint8 Poczatek = 0; // the byte stored before everything else
    TDane Dane;
    qint32 Liczba1 = 0, Liczba2 = 0, Liczba3 = 0;
    TStaryPodatek Podatek; // cleared unless the record carried the older tax data
    std::array<char, 234> Blok{};
    bool StaryPodatekWczytany = false; // the last Load met the older tax-data record

    void Load(tQorStream& s) override;
    void Store(tQorStream& s) override;
    void ExportString(QChar separator, QString& wynik) override;
    void ExportTitleString(QChar separator, QString& wynik) override;
    void CopyFrom(const TqorGenericItem* inny) override;
    bool SameAs(const TqorGenericItem* inny) const override;
    QStringList NazwyPol() const override;
    QList<FormaPola> FormyPol() const override;
    using TqorGenericItem::ExportString;
    using TqorGenericItem::ExportTitleString;
};

// The list class of generic records as a data file (postal codes, towns).
class tQorGenericLIst : public tQorSortedList {
public:
    tQorGenericLIst() = default;
    explicit tQorGenericLIst(tPusty p) : tQorSortedList(p) {}
    void SummaryText(QString& wynik) override;
    using tQorList::SummaryText;
};

// Index of the first line that contains `tekst` (without regard to case) or whose attached
// object is a generic record whose export line with "|" contains it; -1 when none.
// `obiekty` may be shorter than `linie` (missing entries count as no object).
int SzukajWLiscie(const QStringList* linie, const QList<tQorTrwaly*>& obiekty, const QString& tekst);
int SzukajWLiscie(const QStringList* linie, const QString& tekst);

// Currency text of an amount as the program shows it ("1 234,56 zł").
QString TekstKwoty(qint64 kwota);

} // namespace qor
