-- Members. DateLeft holds the zero date for a current member, so "has not left" is
-- DateLeft < '1900-01-01'.
CREATE TABLE Members (
    Oid INTEGER PRIMARY KEY,
    SaveTimeStamp TEXT NOT NULL DEFAULT '1899-12-30',
    SavedByUser TEXT,
    MemNum INTEGER,
    Branch TEXT,
    Name TEXT,
    Title TEXT,
    FirstName TEXT,
    LastName TEXT,
    JobTitle TEXT,
    Organisation TEXT,
    Address TEXT,
    Phone1 TEXT,
    Phone2 TEXT,
    Joined TEXT NOT NULL DEFAULT '1899-12-30',
    ExtraFields TEXT,
    ListByOrg INTEGER,
    DateLeft TEXT NOT NULL DEFAULT '1899-12-30'
);
CREATE UNIQUE INDEX Members_MemNumIndex ON Members (MemNum);
CREATE INDEX Members_JoinedIndex ON Members (Joined);
CREATE INDEX Members_DateLeftIndex ON Members (DateLeft);
