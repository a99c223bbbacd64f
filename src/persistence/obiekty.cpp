#include "persistence/obiekty.h"

#include <cxxabi.h>
#include <cstdlib>
#include <typeindex>

#include "persistence/rejestr_typow.h"

namespace qor {

QString tQorTrwaly::NazwaKlasy() const
{
    const std::type_info& ti = typeid(*this);
    if (const tQorRecObject* t = FindTypeByType(std::type_index(ti))) return t->klasa;
    int status = 0;
    char* d = abi::__cxa_demangle(ti.name(), nullptr, nullptr, &status);
    QString nazwa = QString::fromUtf8(status == 0 && d ? d : ti.name());
    std::free(d);
    const qsizetype p = nazwa.lastIndexOf(QStringLiteral("::"));
    return p >= 0 ? nazwa.mid(p + 2) : nazwa;
}

void tQorObject::Load(tQorStream&) {}
void tQorObject::Store(tQorStream&) {}
void tQorObject::ExportString(QChar, QString&) { throw EAbstractError(); }
void tQorObject::ExportTitleString(QChar, QString& wynik) { wynik.clear(); }
void tQorObject::NormalizeExportString(QString&, QChar) {}

} // namespace qor
