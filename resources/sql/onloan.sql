-- The toys on loan now, with the member who has each; the latest due date first; at most
-- :maxRows of them, read in the order of the due-date index.
select ToyLoan.ToyNum, ToyLoan.DueBack, ToyLoan.Borrowed,
       coalesce(Toys.UserToyNum, trim(ToyLoan.ToyNum)) as UserToyNum, Toys.Oid, Toys.Name,
       ToyLoan.MemNum, Members.Name as MemberName
from ToyLoan
left outer join Toys on Toys.ToyNum = ToyLoan.ToyNum
left outer join Members on Members.MemNum = ToyLoan.MemNum
order by ToyLoan.DueBack desc, ToyLoan.ToyNum
limit :maxRows
