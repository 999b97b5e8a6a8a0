-- The members that meet every criterion given, in member-number order, at most :maxRows of them:
-- the number :number (0 for any); the first name, a blank and the last name, or else the
-- organisation, in lower case (fold), like :name; the address in lower case like :address. Each
-- pattern has its % and _ escaped by a backslash where they are meant literally; '' stands for
-- any. The matches are sorted after they are found.
select MemNum, Name, Branch, FirstName, LastName, Organisation, ListByOrg
from Members
where (:number = 0 or MemNum = :number)
  and (:name = ''
       or fold(coalesce(FirstName, '') || ' ' || coalesce(LastName, '')) like :name escape '\'
       or fold(coalesce(Organisation, '')) like :name escape '\')
  and (:address = '' or fold(coalesce(Address, '')) like :address escape '\')
order by +MemNum
limit :maxRows
