/*
 * Stores a member's fee and refuses one that has no existing member behind it. MemberProblem() is
 * the single source of that decision: Valid() asks whether its text is empty, and New() and Save()
 * throw the text before they hand over to the base class. GetFields() repeats only the part that
 * needs no query, so a row can never be built without a readable Oid.
 */
#include "domain/member_fee.h"

#include "base/program.h"
#include "base/text.h"
#include "db/database.h"
#include "db/oid.h"
#include "db/schema.h"

namespace playdex {

TMemberFee::TMemberFee() {
    TableName = "MemberFee";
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
    // A readable Oid is not enough, since the member may have been deleted after it was chosen;
    // this costs a query at every call.
    if (QueryLibrary().getIntegerWithParameters("SELECT count(*) FROM Members WHERE Oid = ?",
                                                {*oid}) == 0)
        return "The " + member + " this " + fee + " belongs to is no longer in the database.";
    return {};
}

void TMemberFee::GetFields(TFieldValues& fields) const {
    const auto oid = ParseOid(MemberOid);
    // The same Oid fails to parse again inside MemberProblem(), so the text is the "does not
    // belong" one and no query runs.
    if (!oid) throw EMemberFeeException(MemberProblem());
    fields.push_back({"MemberOid", *oid});
    // The amount is a whole number of ten-thousandths, so 12.50 is held as 125000; the currency
    // travels separately in the next field.
    fields.push_back({"FeeAmount", TSqlValue::Currency(FeeAmount)});
    fields.push_back({"FeeAmountCur", FeeAmountCur});
    fields.push_back({"Notes", Notes});
    fields.push_back({"DateStart", TSqlValue::Date(DateStart)});
    fields.push_back({"DateEnd", TSqlValue::Date(DateEnd)});
}

bool TMemberFee::ReadFields(const TStatement& row) {
    const std::string memberOid = row.FieldByName("MemberOid").AsString();
    // Text that is no Oid is replaced by the marker of an unset member, so a damaged row looks
    // like a fee whose member was never chosen.
    MemberOid = ParseOid(memberOid) ? memberOid : NoMemberOid;
    FeeAmount = row.FieldByName("FeeAmount").AsCurrency();
    FeeAmountCur = row.FieldByName("FeeAmountCur").AsString();
    Notes = row.FieldByName("Notes").AsString();
    DateStart = row.FieldByName("DateStart").AsDateTime();
    DateEnd = row.FieldByName("DateEnd").AsDateTime();
    return true;
}

bool TMemberFee::Valid() const {
    return MemberProblem().empty();
}

int TMemberFee::FieldWidth(std::string_view name) const {
    if (SameText(name, "Notes")) return MaxWidth("MemberFee", "Notes");
    if (SameText(name, "FeeAmountCur")) return MaxWidth("MemberFee", "FeeAmountCur");
    return TObjectPersistant::FieldWidth(name);
}

void TMemberFee::Close() {
    TObjectPersistant::Close();
    MemberOid = NoMemberOid;
    FeeAmount = 0;
    FeeAmountCur.clear();
    Notes.clear();
    DateStart = Today();
    DateEnd = Today();
}

bool TMemberFee::New() {
    if (const std::string problem = MemberProblem(); !problem.empty())
        throw EMemberFeeException(problem);
    return TObjectPersistant::New();
}

bool TMemberFee::Save() {
    // Checked at updates as well as inserts, because the member can disappear while the fee is
    // open for editing.
    if (const std::string problem = MemberProblem(); !problem.empty())
        throw EMemberFeeException(problem);
    return TObjectPersistant::Save();
}

Money TMemberFee::Fee() const {
    return StoredMoney(FeeAmount, FeeAmountCur);
}

}  // namespace playdex
