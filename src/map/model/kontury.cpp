#include "map/model/kontury.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QHash>

#include "map/model/powiaty.h"
#include "persistence/kodowanie.h"
#include "persistence/srodowisko.h"

namespace qor::mapa {

namespace {

QString Klucz(const QString& w, const QString& p) { return w + QLatin1Char(';') + p; }

struct PamiecKonturow {
    QString sciezka;
    bool wczytane = false;
    KonturyMapy kontury;
    QHash<QString, int> wgNazwy;
};

PamiecKonturow& pamiec() { return srodowisko().stan<PamiecKonturow>(); }

} // namespace

const KonturyMapy::Powiat* KonturyMapy::dlaPowiatu(const TPowiat* p) const
{
    if (!p || !p->Wojewodztwo) return nullptr;
    // Usually the entries and the tree are in the same order; look there first.
    const PamiecKonturow& m = pamiec();
    if (&m.kontury == this) {
        const auto it = m.wgNazwy.constFind(Klucz(p->Wojewodztwo->Nazwa, p->Nazwa));
        return it == m.wgNazwy.constEnd() ? nullptr : &powiaty[*it];
    }
    for (const Powiat& k : powiaty)
        if (k.nazwa == p->Nazwa && k.wojewodztwo == p->Wojewodztwo->Nazwa) return &k;
    return nullptr;
}

QString PlikKonturow() { return srodowisko().plikDoOdczytu(QStringLiteral("kontury.dat")); }

KonturyMapy WczytajKontury(const QString& sciezka, QString* blad)
{
    KonturyMapy k;
    auto zle = [&](const QString& t) {
        if (blad) *blad = t;
        return KonturyMapy();
    };
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly)) return zle(QStringLiteral("Nie można otworzyć pliku %1: %2").arg(sciezka, f.errorString()));
    const QByteArray dane = f.readAll();
    QDataStream s(dane);
    s.setByteOrder(QDataStream::LittleEndian);
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    char znak[8];
    if (s.readRawData(znak, 8) != 8 || QByteArray(znak, 8) != "OKRKONT1")
        return zle(QStringLiteral("Plik %1 nie zawiera konturów mapy").arg(sciezka));
    quint32 szer = 0, wys = 0, n = 0;
    s >> szer >> wys >> n;
    // Every count is checked against the bytes left, so a damaged file never makes a huge list.
    auto reszta = [&] { return quint64(dane.size()) - quint64(s.device()->pos()); };
    if (s.status() != QDataStream::Ok || szer > 100000 || wys > 100000 || n > reszta())
        return zle(QStringLiteral("Uszkodzony plik %1").arg(sciezka));
    k.rozmiar = QSize(int(szer), int(wys));
    auto tekst = [&](QString& t) {
        quint16 d = 0;
        s >> d;
        if (d > reszta()) return false;
        QByteArray b(d, '\0');
        if (s.readRawData(b.data(), d) != d) return false;
        t = cp1250::dekoduj(b);
        return true;
    };
    auto punkty = [&](QPolygonF& l) {
        quint32 m = 0;
        s >> m;
        if (s.status() != QDataStream::Ok || quint64(m) * 8 > reszta()) return false;
        l.resize(qsizetype(m));
        for (quint32 i = 0; i < m; ++i) {
            float x = 0, y = 0;
            s >> x >> y;
            l[qsizetype(i)] = QPointF(x, y);
        }
        return s.status() == QDataStream::Ok;
    };
    for (quint32 i = 0; i < n; ++i) {
        KonturyMapy::Powiat p;
        quint32 pierscienie = 0;
        if (!tekst(p.wojewodztwo) || !tekst(p.nazwa)) return zle(QStringLiteral("Uszkodzony plik %1").arg(sciezka));
        s >> p.rodzaj >> pierscienie;
        if (s.status() != QDataStream::Ok || pierscienie > reszta()) return zle(QStringLiteral("Uszkodzony plik %1").arg(sciezka));
        p.obrys.setFillRule(Qt::OddEvenFill);
        for (quint32 r = 0; r < pierscienie; ++r) {
            QPolygonF l;
            if (!punkty(l)) return zle(QStringLiteral("Uszkodzony plik %1").arg(sciezka));
            p.obrys.addPolygon(l);
            p.obrys.closeSubpath();
        }
        p.granice = p.obrys.boundingRect();
        k.powiaty.append(p);
    }
    quint32 linie = 0;
    s >> linie;
    if (s.status() != QDataStream::Ok || linie > reszta()) return zle(QStringLiteral("Uszkodzony plik %1").arg(sciezka));
    for (quint32 i = 0; i < linie; ++i) {
        quint8 rodzaj = 0;
        s >> rodzaj;
        QPolygonF l;
        if (!punkty(l)) return zle(QStringLiteral("Uszkodzony plik %1").arg(sciezka));
        (rodzaj == 1 ? k.liniePowiatow : k.linieWojewodztw).addPolygon(l);
    }
    return k;
}

const KonturyMapy& KonturyProgramu()
{
    PamiecKonturow& m = pamiec();
    const QString plik = PlikKonturow();
    if (!m.wczytane || m.sciezka != plik) {
        m.sciezka = plik;
        m.wczytane = true;
        m.kontury = WczytajKontury(plik);
        m.wgNazwy.clear();
        for (int i = 0; i < m.kontury.powiaty.size(); ++i)
            m.wgNazwy.insert(Klucz(m.kontury.powiaty[i].wojewodztwo, m.kontury.powiaty[i].nazwa), i);
    }
    return m.kontury;
}

} // namespace qor::mapa
