#include "domain/member_fee.h"

#include "base/program.h"
#include "base/text.h"
#include "db/database.h"
#include "db/oid.h"

namespace playdex {

TMemberFee::TMemberFee() {
    TableName = Columns().Table();
    Close();
}

std::string TMemberFee::MemberProblem() const {
    const TVocabulary& words = *Program().vocabulary;
    const std::string fee = LowerCase(words.Fee);
    const std::string member = LowerCase(words.Member);
    const auto oid = ParseOid(MemberOid);
    if (!oid)
        return "This " + fee + " does not belong to any " + member + ". Choose the " + member +
               " who paid it, then save it again.";
    if (QueryLibrary().getIntegerWithParameters("SELECT count(*) FROM Members WHERE Oid = ?",
                                                {*oid}) == 0)
        return "The " + member + " this " + fee + " belongs to is no longer in the database.";
    return {};
}

const TColumnList& TMemberFee::Columns() const {
    static const TColumnList columns =
        TColumnsOf<TMemberFee>("MemberFee")
            // The Oid as a number in the row, as text in memory; a row without one reads as
            // belonging to no member.
            .Column(
                "MemberOid", TFieldKind::LargeInt,
                [](const TMemberFee& fee) {
                    const auto oid = ParseOid(fee.MemberOid);
                    if (!oid) throw EMemberFeeException(fee.MemberProblem());
                    return TSqlValue(*oid);
                },
                [](TMemberFee& fee, const TSqlValue& value) {
                    const std::string memberOid = value.AsString();
                    fee.MemberOid = ParseOid(memberOid) ? memberOid : NoMemberOid;
                },
                [](TMemberFee& fee) { fee.MemberOid = NoMemberOid; })
            .Money("FeeAmount", &TMemberFee::FeeAmount)
            .Text("FeeAmountCur", &TMemberFee::FeeAmountCur)
            .Text("Notes", &TMemberFee::Notes)
            .Date("DateStart", &TMemberFee::DateStart, Today)
            .Date("DateEnd", &TMemberFee::DateEnd, Today);
    return columns;
}

bool TMemberFee::Valid() const {
    return MemberProblem().empty();
}

bool TMemberFee::New() {
    if (const std::string problem = MemberProblem(); !problem.empty())
        throw EMemberFeeException(problem);
    return TObjectPersistant::New();
}

bool TMemberFee::Save() {
    if (const std::string problem = MemberProblem(); !problem.empty())
        throw EMemberFeeException(problem);
    return TObjectPersistant::Save();
}

Money TMemberFee::Fee() const {
    return StoredMoney(FeeAmount, FeeAmountCur);
}

}  // namespace playdex
