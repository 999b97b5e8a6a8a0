-- The returned loans per year of their borrowed date, kept in step with History by its triggers
-- in the same transaction as the change, so that the welcome page reads a few rows instead of
-- counting a million. A year whose count falls to nothing is removed.
CREATE TABLE LoansPerYear (
    Year TEXT NOT NULL PRIMARY KEY,
    NumLoans INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TRIGGER LoansPerYear_Insert AFTER INSERT ON History
BEGIN
    INSERT INTO LoansPerYear (Year, NumLoans) VALUES (substr(new.Borrowed, 1, 4), 1)
        ON CONFLICT (Year) DO UPDATE SET NumLoans = NumLoans + 1;
END;
CREATE TRIGGER LoansPerYear_Delete AFTER DELETE ON History
BEGIN
    UPDATE LoansPerYear SET NumLoans = NumLoans - 1 WHERE Year = substr(old.Borrowed, 1, 4);
    DELETE FROM LoansPerYear WHERE Year = substr(old.Borrowed, 1, 4) AND NumLoans <= 0;
END;
CREATE TRIGGER LoansPerYear_Update AFTER UPDATE OF Borrowed ON History
    WHEN substr(old.Borrowed, 1, 4) IS NOT substr(new.Borrowed, 1, 4)
BEGIN
    UPDATE LoansPerYear SET NumLoans = NumLoans - 1 WHERE Year = substr(old.Borrowed, 1, 4);
    DELETE FROM LoansPerYear WHERE Year = substr(old.Borrowed, 1, 4) AND NumLoans <= 0;
    INSERT INTO LoansPerYear (Year, NumLoans) VALUES (substr(new.Borrowed, 1, 4), 1)
        ON CONFLICT (Year) DO UPDATE SET NumLoans = NumLoans + 1;
END;
