-- Branches of the library. LowMemNum and HighMemNum are kept for old data only.
CREATE TABLE Branch (
    Oid INTEGER PRIMARY KEY,
    SaveTimeStamp TEXT NOT NULL DEFAULT '1899-12-30',
    SavedByUser TEXT,
    Code TEXT,
    Name TEXT,
    Address TEXT,
    Phone1 TEXT,
    ContactName TEXT,
    LowMemNum INTEGER,
    HighMemNum INTEGER
);
CREATE UNIQUE INDEX Branch_CodeIndex ON Branch (Code);
