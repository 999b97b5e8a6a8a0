-- Toys that are out now: a toy has at most one loan row.
CREATE TABLE ToyLoan (
    Oid INTEGER PRIMARY KEY,
    SaveTimeStamp TEXT NOT NULL DEFAULT '1899-12-30',
    SavedByUser TEXT,
    ToyNum TEXT,
    MemNum INTEGER,
    Borrowed TEXT NOT NULL DEFAULT '1899-12-30',
    DueBack TEXT NOT NULL DEFAULT '1899-12-30'
);
CREATE UNIQUE INDEX ToyLoan_ToyNumIndex ON ToyLoan (ToyNum);
CREATE INDEX ToyLoan_MemNumIndex ON ToyLoan (MemNum);
CREATE INDEX ToyLoan_BorrowedIndex ON ToyLoan (Borrowed);
CREATE INDEX ToyLoan_DueBackIndex ON ToyLoan (DueBack, ToyNum);
CREATE INDEX ToyLoan_MemNumToyNumIndex ON ToyLoan (MemNum, ToyNum, DueBack, Borrowed);
