-- The toys on loan that were due back before :today (an ISO date), with the member who has
-- each; the longest overdue first; at most :maxRows of them. A due date before :today is one
-- whose day is before it, whatever its time of day, so the due-date index is searched.
select ToyLoan.ToyNum, ToyLoan.DueBack, ToyLoan.Borrowed,
       coalesce(Toys.UserToyNum, trim(ToyLoan.ToyNum)) as UserToyNum, Toys.Oid, Toys.Name,
       ToyLoan.MemNum, Members.Name as MemberName
from ToyLoan
left outer join Toys on Toys.ToyNum = ToyLoan.ToyNum
left outer join Members on Members.MemNum = ToyLoan.MemNum
where ToyLoan.DueBack < :today
order by ToyLoan.DueBack, ToyLoan.ToyNum
limit :maxRows
