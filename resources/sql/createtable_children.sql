-- Children of members.
CREATE TABLE Children (
    Oid INTEGER PRIMARY KEY,
    SaveTimeStamp TEXT NOT NULL DEFAULT '1899-12-30',
    SavedByUser TEXT,
    MemNum INTEGER,
    Name TEXT,
    DateOfBirth TEXT NOT NULL DEFAULT '1899-12-30',
    Sex TEXT,
    Notes TEXT
);
CREATE INDEX Children_MemNumIndex ON Children (MemNum);
