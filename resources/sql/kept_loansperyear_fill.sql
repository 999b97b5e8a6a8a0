-- Counts LoansPerYear again from History.
DELETE FROM LoansPerYear;
INSERT INTO LoansPerYear (Year, NumLoans)
    SELECT substr(Borrowed, 1, 4), count(*) FROM History WHERE true GROUP BY substr(Borrowed, 1, 4);
