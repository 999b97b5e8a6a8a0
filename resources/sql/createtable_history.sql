-- One returned loan.
CREATE TABLE History (
    Oid INTEGER PRIMARY KEY,
    SaveTimeStamp TEXT NOT NULL DEFAULT '1899-12-30',
    SavedByUser TEXT,
    ToyNum TEXT,
    MemNum INTEGER,
    Borrowed TEXT NOT NULL DEFAULT '1899-12-30',
    Returned TEXT NOT NULL DEFAULT '1899-12-30',
    DaysOverdue INTEGER,
    FinePaid INTEGER,
    FinePaidCur TEXT,
    Branch TEXT
);
CREATE INDEX History_ToyNumIndex ON History (ToyNum, Borrowed);
CREATE INDEX History_MemNumIndex ON History (MemNum);
CREATE INDEX History_MemNumBorrowedIndex ON History (MemNum, Borrowed);
CREATE INDEX History_BorrowedIndex ON History (Borrowed);
CREATE INDEX History_ReturnedIndex ON History (Returned);
CREATE INDEX History_BorrowedBranchIndex ON History (Borrowed, Branch);
CREATE INDEX History_ReturnedBranchIndex ON History (Returned, Branch, FinePaidCur, FinePaid);
