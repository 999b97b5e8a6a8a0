-- The visits on or after a day: who came on which day.
SELECT MemNum, VisitDate FROM Visit WHERE VisitDate >= ?
