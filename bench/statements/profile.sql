-- The profile of the database (mnuProfile): the counts and dates it lists
-- (screens/database_profile_ui.cpp). :noDate is 1900-01-01, below which a date is no date.
select count(*) from Toys where WrittenOff = 0 or WrittenOff is null;
select count(*) from Toys where WrittenOff = 1;
select count(*) from Members where DateLeft <= :noDate;
select count(*) from Members where not (DateLeft <= :noDate);
select count(*) from Children;
select count(*) from Children where MemNum is null or MemNum not in
    (select MemNum from Members where MemNum is not null);
select count(*) from ToyLoan;
select max(Borrowed) from ToyLoan;
select count(*) from History;
select min(Borrowed) from History where Borrowed > :noDate;
select max(Borrowed) from History where Borrowed > :noDate;
select count(*) from Visit;
select min(VisitDate) from Visit where VisitDate > :noDate;
select max(VisitDate) from Visit;
