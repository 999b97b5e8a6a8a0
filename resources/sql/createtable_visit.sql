-- A member's visit on one day: at most one a day.
CREATE TABLE Visit (
    Oid INTEGER PRIMARY KEY,
    SaveTimeStamp TEXT NOT NULL DEFAULT '1899-12-30',
    SavedByUser TEXT,
    VisitDate TEXT NOT NULL DEFAULT '1899-12-30',
    MemNum INTEGER,
    Branch TEXT
);
CREATE UNIQUE INDEX Visit_MemNumIndex ON Visit (MemNum, VisitDate);
CREATE INDEX Visit_VisitDateIndex ON Visit (VisitDate);
CREATE INDEX Visit_VisitDateBranchIndex ON Visit (VisitDate, Branch);
