-- Membership fees paid.
CREATE TABLE MemberFee (
    Oid INTEGER PRIMARY KEY,
    SaveTimeStamp TEXT NOT NULL DEFAULT '1899-12-30',
    SavedByUser TEXT,
    MemberOid INTEGER,
    FeeAmount INTEGER,
    FeeAmountCur TEXT,
    DateStart TEXT NOT NULL DEFAULT '1899-12-30',
    DateEnd TEXT NOT NULL DEFAULT '1899-12-30',
    Notes TEXT
);
CREATE INDEX MemberFee_MemberOidIndex ON MemberFee (MemberOid);
CREATE INDEX MemberFee_DateStartIndex ON MemberFee (DateStart);
CREATE INDEX MemberFee_DateEndIndex ON MemberFee (DateEnd);
